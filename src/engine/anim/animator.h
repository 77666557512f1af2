#pragma once
// Animator: the parameters that drive a model's clips — triggers, floats and bools, reached by
// id (ParameterId(name)) or by name — and the clip player. It keeps the parameters' values and
// a journal of every change, which is what gameplay and tests read.
//
// Clips are procedural motions of the `model` object (idle sway, attack, laugh, win; see
// clip_pose.h). Every frame's update starts the first clip whose trigger is set, consuming
// the triggers of all clips, and advances the clip in game time; a clip that is not looping
// returns to the idle sway when it ends. The blend parameter, read when a clip starts, picks
// its variant. The motion is the renderer's alone: it never moves a transform, so physics,
// the match and its digest are the same with or without a window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip_pose.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {

class SceneObject;

class Animator : public Cloneable<Animator> {
public:
    struct Clip {
        ClipMotion motion = ClipMotion::Idle;
        std::int32_t trigger = 0;  // the trigger that starts it
        float duration = 1.0f;     // seconds of game time
        bool loop = false;         // plays until another clip starts
    };
    // Designer values.
    std::vector<Clip> clips;
    std::string blendParameter = "Blend";
    Ref<SceneObject> model;  // what the clips move; this object when empty

    ClipMotion CurrentMotion() const { return motion_; }
    // Seconds since the current clip began (the idle's own running time while idling).
    float ClipTime() const { return motion_ == ClipMotion::Idle ? idleTime_ : clipTime_; }
    // The blend parameter's value when the current clip began.
    float ClipBlend() const { return clipBlend_; }
    // How the model is moved this frame.
    ClipPose Pose() const;
    SceneObject& ModelObject() const;

    void OnUpdate() override;

    // A stable id for a parameter name: the same name gives the same id in every run and build
    // (FNV-1a of its bytes). Constant-evaluated, so tables of ids need no initialisation order.
    static constexpr std::int32_t ParameterId(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<std::int32_t>(h);
    }

    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    void SetFloat(std::int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }

    // A trigger stays set until a clip consumes it or it is reset.
    bool IsTriggerSet(std::int32_t id) const;
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(std::int32_t id);
    // Unset parameters read 0 / false.
    float GetFloat(std::int32_t id) const;
    bool GetBool(std::int32_t id) const;

    enum class Kind : std::uint8_t { Trigger, ResetTrigger, Float, Bool };
    struct Change {
        Kind kind;
        std::int32_t id;
        float value;  // the float, or 1 / 0 for a bool; 0 for triggers
    };
    // Every change in order, the oldest dropped past kJournalSize so a long match stays small.
    static constexpr std::size_t kJournalSize = 256;
    const std::vector<Change>& Journal() const { return journal_; }
    // How many times the trigger was set since the journal began.
    std::size_t TriggerCount(std::int32_t id) const;

private:
    void Note(Kind kind, std::int32_t id, float value);

    std::unordered_map<std::int32_t, float> floats_;
    std::unordered_map<std::int32_t, bool> bools_;
    std::unordered_map<std::int32_t, bool> triggers_;
    // How many of triggers_ are set. Most frames none is, and the update skips looking up
    // every clip's trigger.
    std::size_t setTriggers_ = 0;
    std::vector<Change> journal_;

    ClipMotion motion_ = ClipMotion::Idle;
    float clipTime_ = 0.0f;
    float clipDuration_ = 0.0f;
    bool clipLoops_ = false;
    float clipBlend_ = 0.0f;
    float idleTime_ = 0.0f;
};

}  // namespace Engine
