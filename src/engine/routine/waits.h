#pragma once
// Wait objects for routines. They hold no state of their own: each co_await makes a fresh
// awaiter, so any number of routines may wait on one shared object at once.
//
// When a wait resumes (game time = the time at the start of the frame):
//  - seconds t (t >= 0; NaN or negative counts as 0, with a warning): at the timed-resume step
//    of the first frame after the one in which the wait began whose game time has reached the
//    start time + t;
//  - next frame: at the timed-resume step of the next frame;
//  - end of frame: after drawing, in the same frame if the wait began before that step,
//    otherwise in the next frame.

#include "engine/routine/routine.h"

namespace Engine {

class WaitForSeconds {
public:
    constexpr explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    constexpr double Seconds() const { return seconds_; }

    struct Awaiter {
        double seconds;
        explicit Awaiter(double s) : seconds(s) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter(seconds_); }

private:
    double seconds_;
};

class WaitForNextFrame {
public:
    constexpr WaitForNextFrame() = default;
    WaitForSeconds::Awaiter operator co_await() const { return WaitForSeconds::Awaiter(0.0); }
};

class WaitForEndOfFrame {
public:
    constexpr WaitForEndOfFrame() = default;
    struct Awaiter {
        Awaiter() = default;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter(); }
};

}  // namespace Engine
