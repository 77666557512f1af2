#include "input/input_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bullet.h"
#include "combat/game_content.h"
#include "core/utils/wait_utils.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_blender.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "input/trajectory.h"
#include "level/level_controller.h"
#include "combat/object_pooler.h"
#include "match/game_controller.h"
#include "battle/match_hooks.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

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
    const GameController* gc = GameController::Instance();
    return !gc || gc->turn != Turn::Player || IsShot;
}

glm::vec2 InputController::PointerScreen() const {
    return Engine::Input::PointerPosition();
}

glm::vec2 InputController::PointerWorld() const {
    const glm::vec2 screen = PointerScreen();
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
    army = nullptr;
    if (trajectory) trajectory->Hide();
}

void InputController::OnFingerDown(const Engine::Finger& /*fingerInfo*/) {
    // A press outside the turn is not a gesture: held into the turn it must not throw from
    // where it went down, at a shooter drawn for an earlier press.
    aiming_ = false;
    if (GateClosed()) return;
    aiming_ = true;
    if (trajectory) trajectory->Show();
    pressScreen_ = PointerScreen();
    startPoint = PointerWorld();
    FixDragScale();
    army = nullptr;
    if (const GameController* gc = GameController::Instance(); gc && gc->levelController)
        army = Engine::Ref<Army>(gc->levelController->GetArmyAttack(TeamType::Player));
    // No shooter (no battle, or no unit left): the preview would stay up with nothing to
    // throw, so it goes again at once.
    if (!army && trajectory) trajectory->Hide();
}

void InputController::OnFingerUpdate(const Engine::Finger& /*fingerInfo*/) {
    if (!aiming_ || !army || GateClosed()) return;
    const glm::vec2 moved = PointerScreen() - pressScreen_;
    endPoint = startPoint + moved.x * pixelRight_ + moved.y * pixelUp_;
    const glm::vec2 pull = startPoint - endPoint;
    const float d = glm::length(pull);
    direction = d <= 0.00001f ? glm::vec2(0.0f) : pull / d;
    distance = std::clamp(d, 0.0f, kMaxDrag);
    force = pushForce * (distance * direction);
    if (trajectory && army->posShot)
        trajectory->UpdateDots(army->posShot->transform.Position(), force);
}

void InputController::OnFingerUp(const Engine::Finger& /*fingerInfo*/) {
    const bool aimed = aiming_;
    aiming_ = false;
    if (!aimed || GateClosed() || !army) return;
    if (trajectory) trajectory->Hide();
    army->Attack();
    StartRoutine(IeSpawnBullet());
}

Engine::Routine InputController::IeSpawnBullet() {
    IsShot = true;
    // What the throw needs is taken now: a shooter that falls into the kill plane during the
    // wait still throws, from where its hand was, with its stats.
    const Engine::Ref<Army> shooter = army;
    glm::vec3 from =
        shooter && shooter->posShot ? shooter->posShot->transform.Position() : glm::vec3(0.0f);
    std::shared_ptr<ArmyInfo> info = shooter ? shooter->armyInfo : nullptr;
    const std::int32_t shooterId = shooter ? shooter->Id : 0;
    co_await WaitUtils::Wait0p8Sec;

    if (shooter && shooter->posShot) from = shooter->posShot->transform.Position();
    GameController* gc = GameController::Instance();
    if (gc) gc->IsHit = false;
    const ObjectPooler* pooler = GameContent::Pooler();
    Engine::SceneObject* object =
        pooler ? pooler->SpawnBullet(BulletType::Egg, from, nullptr) : nullptr;
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (!bullet) co_return;
    bullet->SetInfo(gc ? gc->turn : Turn::None, std::move(info));
    if (CameraController* cc = CameraController::Instance()) cc->SetFollowBullet(object);
    bullet->Push(force);
    MatchHooks::ShotLaunched().Emit(
        {.side = bullet->turn, .shooter = shooterId, .from = from, .force = force});
}
