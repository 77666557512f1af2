#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
RoutineScheduler* g_scheduler = nullptr;
// A wait of t seconds is over once t - 1e-9 has passed, so 0.8 s is 48 frames at 60 fps
// however the frame times round.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A stopped routine must not go on in its caller, so the chain ends here and Run frees it.
    if (p.continuation && !(p.state && p.state->stopped)) return HandOver(p.state, p.continuation);
    // Only the root has no continuation; a nested routine's end does not finish the whole.
    if (p.state && !p.continuation) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine stops; the game goes on.
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("routine stopped by an exception: " + what);
    // The coroutine still reaches its final suspend, where this flag keeps its caller from
    // resuming.
    if (state) state->stopped = true;
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().WaitSeconds(h.promise().state, h, seconds);
}

void WaitForEndOfFrame::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Get().WaitEndOfFrame(h.promise().state, h);
}

RoutineScheduler::RoutineScheduler() {
    assert(!g_scheduler && "only one Application may run at a time");
    g_scheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&timed_, &endOfFrame_})
        for (auto& w : *list) Finish(*w.state);
    g_scheduler = nullptr;
}

RoutineScheduler& RoutineScheduler::Get() {
    assert(g_scheduler && "routines need a running Application");
    return *g_scheduler;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine) return {};
    // The routine never starts, and its frame is freed with the parameter.
    if (owner && !owner->GetSceneObject().ActiveInHierarchy()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = std::move(routine);
    state->root.GetHandle().promise().state = state.get();
    if (owner) {
        state->owner = Ref<Behaviour>(owner);
        state->hasOwner = true;
        auto& list = owner->routines_;
        // Pruned at each start, so records of ended routines do not pile up in the owner.
        std::erase_if(list, [](const std::weak_ptr<RoutineState>& w) { return w.expired(); });
        list.push_back(state);
    }
    // The routine may end within Run, which leaves this handle testing empty.
    RoutineHandle handle{std::weak_ptr<RoutineState>(state)};
    Run(state, state->root.GetHandle());
    return handle;
}

void RoutineScheduler::Finish(RoutineState& state) {
    // A routine cut short counts as stopped, so its handles test empty.
    state.stopped = state.stopped || !state.done;
    state.root.Reset();  // frees the root frame and, through it, every nested one
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->stopped || state->done) return;
    state->stopped = true;
    // A frame cannot be destroyed while it executes; Run frees it afterwards. An entry in a
    // waiting list stays there until the next pass skips it.
    if (!state->running) state->root.Reset();
}

// Takes the record by value to keep it alive while the routine is in no list.
void RoutineScheduler::Run(std::shared_ptr<RoutineState> state, std::coroutine_handle<> leaf) {
    state->running = true;
    // Each link that starts a nested routine or ends into its caller names the next one.
    for (std::coroutine_handle<> h = leaf; h; h = std::exchange(state->next, {})) h.resume();
    state->running = false;
    if (state->done || state->stopped) Finish(*state);
}

void RoutineScheduler::WaitSeconds(RoutineState* state, std::coroutine_handle<> leaf,
                                   double seconds) {
    assert(state && "a wait outside a started routine");
    if (state->stopped) return;  // stopped from inside: dropped here, at its next wait
    if (!(seconds >= 0.0)) {     // NaN would never be over
        Log::Warning("WaitForSeconds(" + SecondsText(seconds) +
                     "): a wait lasts 0 s or more; waiting 0 s");
        seconds = 0.0;
    }
    timed_.push_back(
        {state->shared_from_this(), leaf, Time::GameTime(), Time::FrameCount(), seconds});
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* state, std::coroutine_handle<> leaf) {
    assert(state && "a wait outside a started routine");
    if (state->stopped) return;
    endOfFrame_.push_back(
        {state->shared_from_this(), leaf, Time::GameTime(), Time::FrameCount(), 0.0});
}

template <class Ready>
void RoutineScheduler::ResumeList(std::vector<Waiting>& list, Ready ready) {
    // Most passes over the timed waits find every one still waiting: then the list stays as
    // it is, without moving each wait out and back.
    if (std::none_of(list.begin(), list.end(), [&](const Waiting& w) {
            const RoutineState& s = *w.state;
            return s.stopped || s.done || (s.hasOwner && !s.owner) || ready(w);
        }))
        return;
    // Waits that begin while this pass runs land in the emptied list and wait for the next
    // pass: a routine never runs twice in one step.
    scratch_.swap(list);
    list.clear();
    keep_.clear();
    for (auto& w : scratch_) {
        RoutineState& s = *w.state;
        if (s.stopped || s.done) continue;
        if (s.hasOwner && !s.owner) {  // its component is gone
            Finish(s);
            continue;
        }
        if (!ready(w)) {
            keep_.push_back(std::move(w));
            continue;
        }
        Run(std::move(w.state), w.leaf);
    }
    scratch_.clear();
    if (!keep_.empty()) {
        keep_.insert(keep_.end(), std::make_move_iterator(list.begin()),
                     std::make_move_iterator(list.end()));
        list.swap(keep_);
        keep_.clear();
    }
}

void RoutineScheduler::ResumeTimed() {
    const double now = Time::GameTime();
    const std::uint64_t frame = Time::FrameCount();
    ResumeList(timed_, [&](const Waiting& w) {
        // A 0.5 s wait begun at 2.0 s is over at 2.5 s, give or take the epsilon. The frame test
        // makes even a 0 s wait last until a later frame.
        return frame > w.beginFrame && now - w.beginTime >= w.seconds - kTimeEpsilon;
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeList(endOfFrame_, [](const Waiting&) { return true; });
}

RoutineHandle StartRoutine(Routine routine) {
    return RoutineScheduler::Get().Start(nullptr, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle.Lock());
}

// Behaviour's routine operations live here, beside the scheduler they use.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle.Lock());
}

void Behaviour::StopAllRoutines() {
    // Moved out first, because stopping destroys frames, and destructors run there could change
    // routines_ during the loop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list) RoutineScheduler::Stop(w.lock());
}

}  // namespace Engine
