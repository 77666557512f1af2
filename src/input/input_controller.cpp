#include "input/input_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "combat/army.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "engine/view/camera_blender.h"
#include "engine/view/virtual_camera.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "level/shot.h"

void InputController::Init() {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

void InputController::OnEnable() {
    Engine::TouchInput::Subscribe(*this);
}

void InputController::OnDisable() {
    Engine::TouchInput::Unsubscribe(*this);
}

Engine::Camera* InputController::Cam() const {
    // The main camera can come after this controller in the scene (or be replaced): look again
    // rather than aim with none.
    return cam ? cam.Get() : Engine::Camera::Main();
}

bool InputController::GateClosed() const {
    if (!match || IsShot) return true;
    const Turn turn = match->CurrentTurn();
    return !(turn == Turn::Player || (turn == Turn::Enemy && match->TwoPlayers()));
}

TeamType InputController::AimingSide() const {
    return match && match->CurrentTurn() == Turn::Enemy ? TeamType::Enemy : TeamType::Player;
}

glm::vec2 InputController::ToWorld(glm::vec2 screen) const {
    Engine::Camera* c = Cam();
    if (!c) return screen;
    const glm::vec3 world = c->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void InputController::FixDragScale() {
    pixelRight_ = {1.0f, 0.0f};
    pixelUp_ = {0.0f, 1.0f};
    Engine::Camera* c = Cam();
    if (!c) return;
    // The lens of the view the camera is settling on, not of where a blend has got to: the
    // same screen drag then gives the same force mid-blend and settled.
    float size = c->orthographicSize;
    if (const auto* blender = c->GetSceneObject().GetComponent<Engine::CameraBlender>())
        size = blender->SettledOrthographicSize();
    const float perPixel = 2.0f * size / c->PixelRect().height;
    const glm::vec3 right = c->GetTransform().Right();
    const glm::vec3 up = c->GetTransform().Up();
    pixelRight_ = glm::vec2(right.x, right.y) * perPixel;
    pixelUp_ = glm::vec2(up.x, up.y) * perPixel;
}

glm::vec2 InputController::ScreenDragFor(glm::vec2 worldDrag) const {
    const glm::mat2 toWorld(pixelRight_, pixelUp_);
    if (std::abs(glm::determinant(toWorld)) <= 1e-12f) return glm::vec2(0.0f);
    return glm::inverse(toWorld) * worldDrag;
}

void InputController::CancelAim() {
    aiming_ = false;
    finger_ = -1;
    army = nullptr;
    if (trajectory) trajectory->Hide();
}

void InputController::OnFingerDown(const Engine::Finger& fingerInfo) {
    // Another finger touching while one aims leaves that aim alone.
    if (aiming_ && fingerInfo.index != finger_ && !GateClosed()) return;
    // A press outside the turn is not a gesture: held into the turn it must not throw from
    // where it went down, at a shooter drawn for an earlier press.
    aiming_ = false;
    finger_ = -1;
    if (GateClosed()) return;
    aiming_ = true;
    finger_ = fingerInfo.index;
    if (trajectory) trajectory->Show();
    pressScreen_ = fingerInfo.screenPosition;
    startPoint = ToWorld(pressScreen_);
    FixDragScale();
    army = nullptr;
    if (LevelController* formations = level.Get())
        army = Engine::Ref<Army>(formations->GetArmyAttack(AimingSide()));
    // No shooter (no battle, or no unit left): the preview would stay up with nothing to
    // throw, so it goes again at once.
    if (!army && trajectory) trajectory->Hide();
}

void InputController::OnFingerUpdate(const Engine::Finger& fingerInfo) {
    if (!aiming_ || fingerInfo.index != finger_ || !army || GateClosed()) return;
    const glm::vec2 moved = fingerInfo.screenPosition - pressScreen_;
    endPoint = startPoint + moved.x * pixelRight_ + moved.y * pixelUp_;
    const glm::vec2 pull = startPoint - endPoint;
    const float d = glm::length(pull);
    direction = d <= 0.00001f ? glm::vec2(0.0f) : pull / d;
    distance = std::clamp(d, 0.0f, kMaxDrag);
    force = pushForce * (distance * direction);
    if (trajectory && army->posShot)
        trajectory->UpdateDots(army->posShot->transform.Position(), force);
}

void InputController::OnFingerUp(const Engine::Finger& fingerInfo) {
    if (fingerInfo.index != finger_) return;
    const bool aimed = aiming_;
    aiming_ = false;
    finger_ = -1;
    if (!aimed || GateClosed() || !army) return;
    if (trajectory) trajectory->Hide();
    IsShot = true;
    // The force is the release's: the input stays closed until the turn comes back. The throw
    // runs as the match's routine (GateClosed above means there is a match).
    const glm::vec2 push = force;
    Engine::Routine shot = Shot::Throw(match, level ? level->pooler : nullptr, army, AimingSide(),
                                       [push]() -> std::optional<ShotAim> {
                                           ShotAim aim;
                                           aim.force = push;
                                           return aim;
                                       });
    match->StartShot(std::move(shot));
}
