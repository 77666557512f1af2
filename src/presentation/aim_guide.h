#pragma once
// AimGuide: shows how hard the player is about to throw. While a press that picked a shooter is
// held in the player's turn, a sling band stretches from the press point to the finger, and a
// power meter fills with the throw's strength — the force the input controller measured, as a
// share of the most a drag can give — turning red with "MAX" once the drag reaches its limit,
// so a longer pull past it visibly adds nothing. It reads the input controller and never
// changes it.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/devices/touch_input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Image;
class LineRenderer;
class MeshRenderer;
class SceneObject;
class Text;
class UiRect;
}  // namespace Engine

class AimGuide : public Engine::Cloneable<AimGuide>, public Engine::ITouchHandler {
public:
    static constexpr float kBandDepth = -1.9f;  // in front of the formations and the dots
    static constexpr float kFull = 0.999f;      // share of the limit that reads as "MAX"

    // Filled by the match feedback's builder (Aim, scenes/match_feedback.cpp): the band and its
    // dark edge (world lines), the pouch at the finger,
    // the meter's root, its fill (a rectangle whose width is the share) and its caption.
    Engine::Ref<Engine::LineRenderer> band;
    Engine::Ref<Engine::LineRenderer> bandEdge;
    Engine::Ref<Engine::SceneObject> pouch;
    Engine::Ref<Engine::SceneObject> meter;
    Engine::Ref<Engine::UiRect> meterFill;
    Engine::Ref<Engine::Image> meterFillImage;
    Engine::Ref<Engine::Text> meterCaption;
    float meterWidth = 600.0f;  // canvas units of a full fill

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnFingerDown(const Engine::Finger& finger) override;
    void OnFingerUpdate(const Engine::Finger& finger) override;
    void OnFingerUp(const Engine::Finger& finger) override;

    // A press that picked a shooter is held in the player's turn.
    bool Aiming() const { return aiming_; }
    // The throw's strength as a share of the limit, 0 to 1.
    float Power() const { return power_; }

private:
    bool CanThrow() const;
    void SetShown(bool shown);

    bool aiming_ = false;
    int finger_ = -1;  // the finger the band follows
    bool shown_ = true;
    float power_ = 0.0f;
    bool wasFull_ = false;
    glm::vec3 pressWorld_{0.0f};
    glm::vec3 fingerWorld_{0.0f};
    std::vector<glm::vec3> points_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> pouchLooks_;
};
