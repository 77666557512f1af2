#pragma once
// Timed sequences as C++20 coroutines:
//
//     Routine IeLoadLevel() {
//         co_await WaitUtils::WaitForFrame;   // end of this frame
//         co_await WaitUtils::Wait1Sec;       // one second of game time
//         co_await OtherRoutine();            // runs the nested routine to its end
//     }
//     StartRoutine(IeLoadLevel());            // runs at once up to the first wait
//
// A Routine owns its coroutine frame. Started, it is held by the scheduler until it ends or is
// stopped. Build nested routines into named variables or await them directly; never await a
// braced list or a capturing lambda in the co_await expression (g++ 12 bugs).

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/scene/ref.h"

namespace Engine {

class Behaviour;
struct RoutineState;
bool StoppedState(const RoutineState& state) noexcept;
// The handle to run next. A started routine's chain is run by the scheduler's loop, one link
// after another, rather than by symmetric transfer: that is a tail call only when the compiler
// makes it one (not under the sanitizers, not at -O0), and a long chain of nested routines
// starting or ending at once would otherwise use stack for every link.
std::coroutine_handle<> HandOver(RoutineState* state, std::coroutine_handle<> next) noexcept;

class Routine {
public:
    struct promise_type {
        // The scheduler's record; it outlives every frame of the routine (Finish frees them).
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle GetHandle() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a routine runs it nested: the outer one goes on when the inner one has ended.
    struct NestedAwaiter {
        Handle child;
        explicit NestedAwaiter(Handle c) : child(c) {}
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            RoutineState* state = parent.promise().state;
            // Stopped from inside: this is its next wait, so it ends here and the nested
            // routine never starts.
            if (state && StoppedState(*state)) return std::noop_coroutine();
            child.promise().state = state;
            child.promise().continuation = parent;
            return HandOver(state, child);
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter(handle_); }

private:
    Handle handle_;
};

// The scheduler's record of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine root;
    std::coroutine_handle<> next;  // the link the scheduler's loop resumes next
    Ref<Behaviour> owner;
    bool hasOwner = false;
    bool running = false;  // being resumed right now
    bool stopped = false;  // stopped, or failed
    bool done = false;     // ran to its end
};

inline bool StoppedState(const RoutineState& state) noexcept {
    return state.stopped;
}

inline std::coroutine_handle<> HandOver(RoutineState* state,
                                        std::coroutine_handle<> next) noexcept {
    if (!state) return next;
    state->next = next;
    return std::noop_coroutine();
}

// A started routine, as StartRoutine returns it. Tests empty once the routine ended or was
// stopped; stopping an empty handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    explicit operator bool() const {
        auto s = state_.lock();
        return s && !s->stopped && !s->done;
    }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace Engine
