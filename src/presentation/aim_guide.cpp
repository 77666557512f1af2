#include "presentation/aim_guide.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/i_match.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"
#include "engine/view/camera.h"
#include "input/input_controller.h"

namespace {

constexpr glm::vec4 kSlack{0.95f, 0.78f, 0.35f, 1.0f};  // a band pulled a little
constexpr glm::vec4 kTaut{0.95f, 0.25f, 0.15f, 1.0f};   // at the limit
constexpr glm::vec4 kMeterFull{0.95f, 0.2f, 0.12f, 1.0f};

glm::vec3 ToWorld(glm::vec2 screen) {
    const Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return {screen, 0.0f};
    const glm::vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, AimGuide::kBandDepth};
}

}  // namespace

void AimGuide::OnStart() {
    points_.assign(2, glm::vec3(0.0f));
    pouchLooks_.clear();
    if (pouch)
        for (Engine::MeshRenderer* look : pouch->GetComponents<Engine::MeshRenderer>())
            pouchLooks_.emplace_back(look);
    shown_ = true;
    SetShown(false);
}

void AimGuide::OnEnable() {
    Engine::TouchInput::Subscribe(*this);
}

void AimGuide::OnDisable() {
    Engine::TouchInput::Unsubscribe(*this);
    aiming_ = false;
}

bool AimGuide::CanThrow() const {
    const InputController* ic = InputController::Instance();
    return ic && ic->CanAim() && ic->army;
}

void AimGuide::OnFingerDown(const Engine::Finger& finger) {
    // The input controller heard the press first and took it up as the gesture that can throw,
    // or did not; a second finger touching while one aims is not the band's.
    const InputController* ic = InputController::Instance();
    if (!ic || ic->AimingFinger() != finger.index) {
        if (finger.index == finger_) aiming_ = false;
        return;
    }
    aiming_ = CanThrow();
    finger_ = finger.index;
    pressWorld_ = ToWorld(finger.screenPosition);
    fingerWorld_ = pressWorld_;
}

void AimGuide::OnFingerUpdate(const Engine::Finger& finger) {
    // The controller can hear a press after this guide (it subscribes again when a pause
    // ends): an aim it took up is taken up here at its first update, from where it went down.
    if (!aiming_ || finger.index != finger_) {
        const InputController* ic = InputController::Instance();
        if (!ic || ic->AimingFinger() != finger.index || !CanThrow()) return;
        aiming_ = true;
        finger_ = finger.index;
        pressWorld_ = ToWorld(finger.startScreenPosition);
    }
    fingerWorld_ = ToWorld(finger.screenPosition);
}

void AimGuide::OnFingerUp(const Engine::Finger& finger) {
    if (finger.index == finger_) aiming_ = false;
}

void AimGuide::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    for (Engine::LineRenderer* line : {band.Get(), bandEdge.Get()})
        if (line) line->enabled = shown;
    // Renderers switched rather than objects: a gesture allocates nothing.
    for (const auto& look : pouchLooks_)
        if (look) look->enabled = shown;
    if (meter) meter->SetActive(shown);
}

void AimGuide::OnLateUpdate() {
    if (aiming_ && !CanThrow()) aiming_ = false;
    SetShown(aiming_);
    if (!aiming_) {
        power_ = 0.0f;
        return;
    }
    const InputController* ic = InputController::Instance();
    const float limit = ic->pushForce * InputController::kMaxDrag;
    power_ = limit > 0.0f ? std::clamp(glm::length(ic->Force()) / limit, 0.0f, 1.0f) : 0.0f;
    const bool full = power_ >= kFull;

    points_[0] = pressWorld_;
    points_[1] = fingerWorld_;
    const glm::vec4 colour = full ? kTaut : kSlack + (kTaut - kSlack) * (power_ * 0.6f);
    if (band) {
        band->SetPositions(points_);
        band->color = colour;
        // Thinner as it stretches, as rubber does.
        band->width = 0.2f - 0.08f * power_;
    }
    if (bandEdge) {
        points_[0].z += 0.02f;
        points_[1].z += 0.02f;
        bandEdge->SetPositions(points_);
        bandEdge->width = (band ? band->width : 0.15f) + 0.1f;
    }
    if (pouch) pouch->transform.SetPosition(fingerWorld_ - glm::vec3(0.0f, 0.0f, 0.03f));

    if (meterFill) meterFill->SetSizeDelta({meterWidth * power_, meterFill->SizeDelta().y});
    if (meterFillImage) meterFillImage->color = full ? kMeterFull : colour;
    if (meterCaption && full != wasFull_)
        meterCaption->text = Engine::Tr(full ? N_("MAX") : N_("POWER"));
    wasFull_ = full;
}
