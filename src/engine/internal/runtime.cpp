#include "internal/runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
Runtime* g_runtime = nullptr;
constexpr double kTimeEpsilon = 1e-9;
// Hooks may make new objects while others are torn down (a death effect); each pass tears down
// what the previous one left. The cap only stops hooks that make objects without end.
constexpr int kMaxTeardownPasses = 64;
// Dead entries the lists may hold before they are tidied, at the least.
constexpr std::uint64_t kTidyAfterFreed = 64;

class HookScope {
public:
    HookScope(std::vector<const Component*>& stack, const Component& c) : stack_(stack) {
        stack_.push_back(&c);
    }
    ~HookScope() { stack_.pop_back(); }
    HookScope(const HookScope&) = delete;

private:
    std::vector<const Component*>& stack_;
};
}  // namespace

Runtime::Runtime()
    : current_(std::make_unique<Scene>("Untitled")),
      kept_(std::make_unique<Scene>("KeptAcrossLoads")) {
    assert(!g_runtime && "only one Application may run at a time");
    g_runtime = this;
}

Runtime::~Runtime() {
    DestroyEverything();
    g_runtime = nullptr;
}

Runtime& Runtime::Get() {
    if (!g_runtime) {
        std::fprintf(stderr,
                     "engine: no Application is running; create one before scene objects\n");
        std::abort();
    }
    return *g_runtime;
}

Runtime* Runtime::TryGet() {
    return g_runtime;
}

void Runtime::DestroyEverything() {
    // A kept object's OnDestroy may still make an object in the current scene.
    for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
        current_->DestroyAll();
        kept_->DestroyAll();
        if (current_->Roots().empty() && kept_->Roots().empty()) break;
    }
    destroyQueue_.clear();
    for (auto& pass : passes_) pass.clear();
    newEntries_.clear();
    creation_.clear();
    toStart_.clear();
}

void Runtime::Sort(std::vector<Ref<Component>>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Ref<Component>& ra, const Ref<Component>& rb) {
        const Component* a = ra.Get();
        const Component* b = rb.Get();
        int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        if (oa != ob) return oa < ob;
        return a->Life().creationSeq < b->Life().creationSeq;
    });
}

void Runtime::Register(Component& c) {
    auto& life = c.Life();
    if (life.registered) return;
    life.registered = true;
    life.creationSeq = nextSeq_++;
    creation_.emplace_back(&c);
    newEntries_.push_back(
        {{c.ExecutionOrder(), life.creationSeq, Ref<Component>(&c)}, c.FrameHooks()});
    if (!batches_.empty()) {
        batches_.back().emplace_back(&c);
    } else {
        ComeToLife({Ref<Component>(&c)});
    }
}

void Runtime::BeginBatch() {
    batches_.emplace_back();
}

void Runtime::EndBatch() {
    assert(!batches_.empty());
    std::vector<Ref<Component>> batch = std::move(batches_.back());
    batches_.pop_back();
    ComeToLife(std::move(batch));
}

void Runtime::CallOnCreate(Component& c) {
    c.Life().created = true;
    c.OnCreate();
}

void Runtime::CallOnEnable(Component& c) {
    c.Life().enabledCalled = true;
    if (!c.Life().started) toStart_.emplace_back(&c);
    c.OnEnable();
}

void Runtime::CallOnDisable(Component& c) {
    c.Life().enabledCalled = false;
    HookScope scope(teardownHooks_, c);
    c.OnDisable();
}

void Runtime::CallOnDestroy(Component& c) {
    c.Life().destroyed = true;
    HookScope scope(teardownHooks_, c);
    c.OnDestroy();
}

bool Runtime::InTeardownHook(const Component& c) const {
    return std::find(teardownHooks_.begin(), teardownHooks_.end(), &c) != teardownHooks_.end();
}

bool Runtime::InTeardownHookBelow(const SceneObject& root) const {
    for (const Component* c : teardownHooks_)
        if (c->GetSceneObject().IsAtOrBelow(root)) return true;
    return false;
}

void Runtime::ComeToLife(std::vector<Ref<Component>> refs) {
    // Build code and hooks may destroy members of a batch before or while it comes to life (a
    // scene builder removing what it just made, a singleton removing a duplicate): the batch
    // holds handles, and what is gone by now is left out.
    std::erase_if(refs, [](const Ref<Component>& r) { return !r; });
    Sort(refs);
    for (auto& r : refs) {
        Component* c = r.Get();
        if (c && !c->Life().created && c->GetSceneObject().ActiveInHierarchy()) CallOnCreate(*c);
    }
    for (auto& r : refs) {
        Component* c = r.Get();
        if (c && c->Life().created && !c->Life().enabledCalled && c->IsActiveAndEnabled())
            CallOnEnable(*c);
    }
}

void Runtime::Deactivated(const std::vector<Component*>& components) {
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c) continue;
        if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllRoutines();
        if (c->Life().enabledCalled) CallOnDisable(*c);
    }
}

void Runtime::EnableChanged(Component& c, bool enabled) {
    if (!c.Life().registered || !c.GetSceneObject().ActiveInHierarchy()) return;
    if (enabled) {
        if (!c.Life().created) CallOnCreate(c);
        if (!c.Life().enabledCalled && c.IsActiveAndEnabled()) CallOnEnable(c);
    } else if (c.Life().enabledCalled) {
        CallOnDisable(c);
    }
}

void Runtime::ScheduleDestroy(Object& o, double delaySeconds) {
    if (!(delaySeconds >= 0.0)) {  // NaN or negative
        Log::Warning("Destroy after " + SecondsText(delaySeconds) +
                     " s: a delay lasts 0 s or more; destroying at the end of this frame");
        delaySeconds = 0.0;
    }
    bool timed = delaySeconds > 0.0;
    if (!timed) o.MarkDestroyScheduled();
    destroyQueue_.push_back({RefBase(&o), timed, Time::GameTime(), delaySeconds});
}

void Runtime::Teardown(SceneObject& root) {
    // Every component below the root is marked first, so a hook asking to destroy one of them
    // again is ignored. Components and children that hooks add meanwhile go in later passes.
    for (int pass = 0;; ++pass) {
        std::vector<Ref<Component>> refs;
        for (Component* c : root.GetComponentsInChildren<Component>(true)) {
            if (c->Life().dying) continue;
            c->Life().dying = true;
            refs.emplace_back(c);
        }
        if (refs.empty()) return;
        if (pass == kMaxTeardownPasses) {
            Log::Error("engine: hooks of " + root.name +
                       " keep adding components while it is destroyed; the rest go without "
                       "their hooks");
            return;
        }
        for (auto& r : refs) {
            Component* c = r.Get();
            if (!c) continue;
            if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllRoutines();
            if (c->Life().enabledCalled) CallOnDisable(*c);
        }
        for (auto& r : refs) {
            Component* c = r.Get();
            if (c && c->Life().created && !c->Life().destroyed) CallOnDestroy(*c);
        }
    }
}

void Runtime::DestroyNow(SceneObject& o) {
    if (o.IsDying()) return;  // already on its way out: its hooks run once
    if (InTeardownHookBelow(o)) {
        // Asked from a teardown hook of the object or below it (an OnDisable of a
        // deactivation): it goes at the end of the frame, once that hook has returned.
        ScheduleDestroy(o, 0.0);
        return;
    }
    o.dying_ = true;
    o.MarkDestroyScheduled();
    Ref<SceneObject> self(&o);
    if (!o.IsTemplate()) Teardown(o);
    if (!self) return;  // a hook freed it already
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* p = o.Parent()) {
        owned = p->DetachChild(o);
    } else if (o.GetScene()) {
        owned = o.GetScene()->ReleaseRoot(o);
    }
    // `owned` frees the tree here; objects' destructors empty their slots, so Refs test false.
}

void Runtime::DestroyNow(Component& c) {
    if (c.Life().dying || c.GetSceneObject().IsDying()) return;
    if (InTeardownHook(c)) {
        ScheduleDestroy(c, 0.0);
        return;
    }
    c.Life().dying = true;
    Ref<Component> self(&c);
    if (c.isBehaviour_) static_cast<Behaviour&>(c).StopAllRoutines();
    if (c.Life().enabledCalled) CallOnDisable(c);
    if (self && c.Life().created && !c.Life().destroyed) CallOnDestroy(c);
    if (self) c.GetSceneObject().RemoveComponent(c);
}

void Runtime::MergeNewComponents() {
    if (newEntries_.empty()) return;
    auto less = [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    std::sort(newEntries_.begin(), newEntries_.end(),
              [&](const NewEntry& a, const NewEntry& b) { return less(a.entry, b.entry); });
    std::vector<Entry> joining;
    for (std::size_t p = 0; p < kPasses; ++p) {
        joining.clear();
        for (const NewEntry& e : newEntries_)
            if (e.hooks & (1u << p)) joining.push_back(e.entry);
        if (joining.empty()) continue;
        std::vector<Entry>& pass = passes_[p];
        std::vector<Entry> merged;
        merged.reserve(pass.size() + joining.size());
        std::merge(pass.begin(), pass.end(), joining.begin(), joining.end(),
                   std::back_inserter(merged), less);
        pass = std::move(merged);
    }
    newEntries_.clear();
}

void Runtime::RunStarts() {
    if (toStart_.empty()) return;
    std::vector<Ref<Component>> batch = std::move(toStart_);
    toStart_.clear();
    std::vector<Component*> live;
    for (auto& r : batch)
        if (Component* c = r.Get()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(), [](Component* a, Component* b) {
        return a->Life().creationSeq < b->Life().creationSeq;
    });
    std::vector<Ref<Component>> refs(live.begin(), live.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || c->Life().started) continue;
        // One that was disabled again before its first frame waits for its next OnEnable.
        if (!c->IsActiveAndEnabled()) continue;
        c->Life().started = true;
        c->OnStart();
    }
}

void Runtime::ApplyDestructions() {
    // Destructions asked for by OnDestroy hooks are applied in the same pass; the cap only
    // guards against a hook that keeps destroying forever.
    const auto due = [](const PendingDestroy& d) {
        return !d.timed || Time::GameTime() - d.startTime >= d.seconds - kTimeEpsilon;
    };
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        // Only timed ones not yet due: they wait where they are, at no cost per frame.
        if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), due)) break;
        std::vector<PendingDestroy> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<PendingDestroy> later;
        for (auto& d : queue) {
            if (!due(d)) {
                later.push_back(d);
                continue;
            }
            Object* o = d.target.GetObject();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                DestroyNow(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(*c);
            }
        }
        bool more = !destroyQueue_.empty();
        later.insert(later.end(), destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_ = std::move(later);
        if (!more) break;
    }
    // Forget dead entries so the lists don't grow without bound (only when something died).
    // The passes are short and walked every frame: they lose theirs at once. The list of every
    // component is long and walked only on a pause or quit: it loses its dead once those could
    // make up a fair share of it, so a frame that frees one effect does not walk it all.
    if (detail::ObjectsFreed() == freedAtTidy_) return;
    freedAtTidy_ = detail::ObjectsFreed();
    for (auto& pass : passes_) std::erase_if(pass, [](const Entry& e) { return !e.ref; });
    const std::uint64_t freed = detail::ObjectsFreed() - freedAtLiveTidy_;
    if (freed < std::max<std::uint64_t>(kTidyAfterFreed, creation_.size() / 4)) return;
    freedAtLiveTidy_ = detail::ObjectsFreed();
    creation_.erase(std::remove_if(creation_.begin(), creation_.end(),
                                   [](const Ref<Component>& r) { return !r; }),
                    creation_.end());
}

void Runtime::RequestSceneLoad(std::string name, Scenes::Builder builder) {
    pendingSceneName_ = std::move(name);
    pendingScene_ = std::move(builder);
}

void Runtime::ApplySceneLoad() {
    if (!pendingScene_) return;
    Scenes::Builder b = std::move(pendingScene_);
    pendingScene_ = nullptr;
    LoadScene(pendingSceneName_, b);
}

void Runtime::LoadScene(std::string name, const Scenes::Builder& builder) {
    current_->DestroyAll();
    // The new scene is current before the old one's systems go, so that kept bodies leave the
    // old physics world for the new one.
    std::unique_ptr<Scene> old = std::exchange(current_, std::make_unique<Scene>(std::move(name)));
    old.reset();
    BeginBatch();
    if (builder) builder(*current_);
    EndBatch();
}

std::vector<Component*> Runtime::LiveComponents() {
    std::vector<Component*> out;
    out.reserve(creation_.size());
    for (auto& r : creation_)
        if (Component* c = r.Get()) out.push_back(c);
    return out;
}

}  // namespace Engine
