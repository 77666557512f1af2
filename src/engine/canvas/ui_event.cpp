#include "engine/canvas/ui_event.h"

#include <algorithm>

namespace Engine {

int UiEvent::AddListener(std::function<void()> callback) {
    const int id = nextId_++;
    runtime_.push_back({id, std::move(callback)});
    return id;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; });
}

void UiEvent::RemoveAllListeners() {
    bound_.clear();
    runtime_.clear();
}

std::size_t UiEvent::ListenerCount() const {
    const auto live = std::count_if(bound_.begin(), bound_.end(),
                                    [](const Bound& b) { return static_cast<bool>(b.target); });
    return static_cast<std::size_t>(live) + runtime_.size();
}

void UiEvent::Invoke() {
    // A listener may add or remove listeners, or destroy the control itself (and this event
    // with it): work from copies, never from the members.
    const std::vector<Bound> bound = bound_;
    const std::vector<Runtime> runtime = runtime_;
    for (const Bound& b : bound)
        if (Component* c = b.target.Get()) (c->*b.method)();
    for (const Runtime& r : runtime)
        if (r.callback) r.callback();
}

}  // namespace Engine
