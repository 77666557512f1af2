/*
 * Gameplay writes parameters through the setters, which also journal each change, and OnUpdate
 * turns set triggers into a playing clip. The trigger map and setTriggers_ must move together, so
 * a trigger flips only in SetTrigger, ResetTrigger or ConsumeTrigger. Pose changes nothing: it
 * evaluates the state the last OnUpdate left, over an idle clock that keeps running under every
 * clip.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace Engine {

void Animator::SetTrigger(std::int32_t id) {
    bool& set = triggers_[id];
    // Counts only a real flip: setting a trigger twice adds 1, as one consume takes off 1.
    if (!set) ++setTriggers_;
    set = true;
    Note(Kind::Trigger, id, 0.0f);
}

void Animator::ResetTrigger(std::int32_t id) {
    bool& set = triggers_[id];
    if (set) --setTriggers_;
    set = false;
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
    --setTriggers_;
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

// Counts repeated sets and ones since consumed, but only those still in the journal.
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

namespace Engine {

SceneObject& Animator::ModelObject() const {
    SceneObject* m = model.Get();
    return m ? *m : GetSceneObject();
}

void Animator::OnUpdate() {
    const float dt = static_cast<float>(Time::DeltaTime());
    idleTime_ += dt;
    const Clip* started = nullptr;
    // ConsumeTrigger comes first in the test so later clips' triggers are cleared too; the
    // earliest clip in the list wins.
    if (setTriggers_ > 0)
        for (const Clip& c : clips)
            if (ConsumeTrigger(c.trigger) && !started) started = &c;
    if (started) {
        motion_ = started->motion;
        clipTime_ = 0.0f;
        clipDuration_ = std::max(started->duration, 0.0f);
        clipLoops_ = started->loop;
        clipBlend_ = GetFloat(ParameterId(blendParameter));
        // The new clip shows its first frame at time 0, not at dt.
        return;
    }
    if (motion_ == ClipMotion::Idle) return;
    clipTime_ += dt;
    if (!clipLoops_ && clipTime_ >= clipDuration_) {
        motion_ = ClipMotion::Idle;
        clipTime_ = 0.0f;
    }
}

// Instance id 100 leaves 3, a phase of 1.11 radians.
ClipPose Animator::Pose() const {
    // Each model sways on its own phase, so a formation never moves in lockstep.
    const float phase = static_cast<float>(static_cast<std::uint32_t>(InstanceId()) % 97u) * 0.37f;
    return EvaluateClip(motion_, clipTime_, clipDuration_, clipBlend_, idleTime_, phase);
}

}  // namespace Engine
