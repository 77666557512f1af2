#pragma once
// OnTerminateCallback: the callables run when a process terminates. Several may be combined;
// they run in the order added. Running it works on a snapshot, so a callback that adds another
// one does not see it run in the same call (the way a combined delegate behaves).

#include <functional>
#include <utility>
#include <vector>

namespace Corvane::Core::Runtime::Process {

class OnTerminateCallback {
public:
    using Fn = std::function<void()>;

    OnTerminateCallback() = default;
    OnTerminateCallback(Fn fn) { Add(std::move(fn)); }

    // An empty function is ignored, so a combined callback never holds a hole.
    void Add(Fn fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    OnTerminateCallback& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }

    // "Set": at least one callable was added.
    explicit operator bool() const { return !fns_.empty(); }

    void operator()() const {
        const std::vector<Fn> snapshot = fns_;
        for (const Fn& fn : snapshot) fn();
    }

private:
    std::vector<Fn> fns_;
};

}  // namespace Corvane::Core::Runtime::Process
