#include "engine/anim/animator.h"

#include <algorithm>

namespace Engine {

void Animator::SetTrigger(std::int32_t id) {
    triggers_[id] = true;
    Note(Kind::Trigger, id, 0.0f);
}

void Animator::ResetTrigger(std::int32_t id) {
    triggers_[id] = false;
    Note(Kind::ResetTrigger, id, 0.0f);
}

void Animator::SetFloat(std::int32_t id, float value) {
    floats_[id] = value;
    Note(Kind::Float, id, value);
}

void Animator::SetBool(std::int32_t id, bool value) {
    bools_[id] = value;
    Note(Kind::Bool, id, value ? 1.0f : 0.0f);
}

bool Animator::IsTriggerSet(std::int32_t id) const {
    auto it = triggers_.find(id);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::int32_t id) {
    auto it = triggers_.find(id);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

float Animator::GetFloat(std::int32_t id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::int32_t id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

std::size_t Animator::TriggerCount(std::int32_t id) const {
    return static_cast<std::size_t>(
        std::count_if(journal_.begin(), journal_.end(),
                      [id](const Change& c) { return c.kind == Kind::Trigger && c.id == id; }));
}

void Animator::Note(Kind kind, std::int32_t id, float value) {
    if (journal_.size() >= kJournalSize) journal_.erase(journal_.begin());
    journal_.push_back({kind, id, value});
}

}  // namespace Engine
