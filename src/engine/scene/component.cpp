/*
 * Copies components unattached, passes named messages to their handlers, and ties a behaviour's
 * enabled flag and routines to the runtime and its lifetime.
 */
#include "engine/scene/component.h"

#include <cassert>

#include "engine/scene/scene_object.h"
#include "internal/runtime.h"

namespace Engine {

// A copy is a new, unattached component: identity and lifecycle start afresh; designer values
// and message handlers come along.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      updateIdle_(other.updateIdle_),
      messageHandlers_(other.messageHandlers_) {}

Component::~Component() = default;

bool Component::ParentDestroyScheduled() const {
    return owner_ && owner_->IsDestroyScheduled();
}

bool Component::ReceiveMessage(std::string_view name) {
    bool answered = false;
    for (std::size_t i = 0; i < messageHandlers_.size(); ++i) {
        if (messageHandlers_[i].name == name) {
            // Calling a copy, by index, lets a handler change the list while it runs.
            auto call = messageHandlers_[i].call;
            call(*this);
            answered = true;
        }
    }
    return answered;
}

Behaviour::Behaviour(const Behaviour& other) : Component(other) {
    isBehaviour_ = true;
}

Behaviour::~Behaviour() {
    // Frees waiting routines at once; one running now is only marked and ends at its next wait.
    StopAllRoutines();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already new here; without a runtime, only the flag changes.
    if (auto* rt = Runtime::TryGet()) rt->EnableChanged(*this, enabled);
}

}  // namespace Engine
