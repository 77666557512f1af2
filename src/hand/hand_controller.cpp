/*
 * Shows a hand picture that follows touches, a scripted guide or the pointer, and plays its press
 * and lift. Finger events pass through HandDown(), UpdateHandPos() and HandUp(), which do nothing
 * while isShowHand is off; the Guide calls skip that check and reach the same Press(), PlaceHand()
 * and Release(). Press() sets isHolding and Release() clears it, and while it is set the pointer
 * does not move the hand. Screen points are converted to the rect's local space in
 * ToHandPosition().
 */
#include "hand/hand_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "core/utils/wait_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/draw/drawing.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

namespace {
constexpr glm::vec4 kFrameColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kFrameLineWidth = 10.0f;

glm::quat AboutScreenAxis(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

void HandController::OnStart() {
    Engine::TouchInput::Subscribe(*this);
    rectTrans = Engine::Ref<Engine::UiRect>(GetSceneObject().GetComponent<Engine::UiRect>());
    canvas = Engine::Ref<Engine::Canvas>(GetSceneObject().GetComponent<Engine::Canvas>());
    SetHandVisible(isHandFollowMouse);
    if (handShadow) handShadow->SetEnabled(isHandShadow);
    if (handImg) handImg->GetTransform().SetLocalRotation(AboutScreenAxis(handRotation));
    // SetHandType() takes types from 1 but stores an index from 0. If a type was already selected,
    // index 2 is passed as 3 and comes out as 2 again; otherwise the field still holds a type from
    // 1 and is passed as it stands.
    SetHandType(typeSelected_ ? handTypeIndex + 1 : handTypeIndex);
    started_ = true;
}

// Pairs with the Subscribe() in OnStart(), so that touches stop being reported to an object that
// is going away.
void HandController::OnDestroy() {
    Engine::TouchInput::Unsubscribe(*this);
}

void HandController::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::H)) isShowHand = !isShowHand;
    FollowMouse();
}

void HandController::OnFingerDown(const Engine::Finger& finger) {
    HandDown(finger.screenPosition);
}

void HandController::OnFingerUpdate(const Engine::Finger& finger) {
    UpdateHandPos(finger.screenPosition);
}

void HandController::OnFingerUp(const Engine::Finger& finger) {
    HandUp(finger.screenPosition);
}

// On failure `position` is left unset, so callers must test the result before using it.
bool HandController::ToHandPosition(const glm::vec2& screenPoint, glm::vec2& position) const {
    glm::vec2 local;
    // A screen-space overlay converts without a camera.
    if (!rectTrans || !rectTrans->ScreenPointToLocal(screenPoint, local)) return false;
    position = local + handOffset;
    return true;
}

// True means that the point could be converted, even when there is no handTrans to move.
bool HandController::PlaceHand(const glm::vec2& screenPoint) {
    glm::vec2 position;
    if (!ToHandPosition(screenPoint, position)) return false;
    if (handTrans) handTrans->SetAnchoredPosition(position);
    return true;
}

void HandController::HandDown(const glm::vec2& screenPoint) {
    if (isShowHand) Press(screenPoint);
}

// A point that cannot be converted still starts the hold, but neither shows the hand nor plays the
// press.
void HandController::Press(const glm::vec2& screenPoint) {
    isHolding = true;  // also when the point cannot be converted
    glm::vec2 position;
    if (!ToHandPosition(screenPoint, position)) return;
    SetHandVisible(true);
    if (handTrans) handTrans->SetAnchoredPosition(position);
    StartRoutine(CoHandDown());
}

void HandController::UpdateHandPos(const glm::vec2& screenPoint) {
    // Neither holding nor following matters: a finger on the screen is followed every frame.
    if (isShowHand) PlaceHand(screenPoint);
}

void HandController::HandUp(const glm::vec2& screenPoint) {
    if (isShowHand) Release(screenPoint);
}

// The guide calls ignore isShowHand, so a guide can move the hand while the player's own touches
// do not.
void HandController::GuideDown(const glm::vec2& screenPoint) {
    Press(screenPoint);
}

void HandController::GuideMove(const glm::vec2& screenPoint) {
    PlaceHand(screenPoint);
}

void HandController::GuideUp(const glm::vec2& screenPoint) {
    Release(screenPoint);
}

// Ends the guide at once: unlike GuideUp(), it plays no lift and hides the hand without waiting.
void HandController::GuideEnd() {
    isHolding = false;
    if (!isHandFollowMouse) SetHandVisible(false);
}

void HandController::Release(const glm::vec2& screenPoint) {
    isHolding = false;  // one flag for every finger: the first release clears it
    // Without a position there is no lift routine, so the hand keeps its current picture and
    // visibility.
    if (!PlaceHand(screenPoint)) return;
    StartRoutine(CoHandUp());
}

// The raised picture comes first so that the change to the lowered one reads as a tap.
Engine::Routine HandController::CoHandDown() {
    ShowPicture(fingerUpSprites);
    co_await WaitUtils::Wait0p1Sec;
    ShowPicture(fingerDownSprites);
    if (Engine::ParticleSystem* effect = clickEff.Get()) {
        // The position is read after the wait, so the effect appears where the hand is by then,
        // not where the press began.
        if (handTrans) effect->GetTransform().SetPosition(handTrans->WorldPosition());
        effect->Play();
    }
    const Engine::WaitForSeconds hold(tapTime);
    co_await hold;
}

Engine::Routine HandController::CoHandUp() {
    co_await WaitUtils::Wait0p1Sec;
    ShowPicture(fingerUpSprites);
    const Engine::WaitForSeconds hold(tapTime);
    co_await hold;
    // Tested after both waits, so pointer following switched on in the meantime keeps the hand
    // visible.
    if (!isHandFollowMouse) SetHandVisible(false);
}

void HandController::FollowMouse() {
    if (isHolding || !isShowHand || !isHandFollowMouse) return;
    const Engine::Camera* cam = Engine::Camera::Main();
    const Engine::Canvas* own = canvas.Get();
    if (!cam || !own) return;
    const glm::vec2 mouse = Engine::Input::PointerPosition();
    // Goes through the fraction of the camera's view, as the canvas may differ in size: 300 pixels
    // into a 1200-pixel view is 0.25, which is 200 on an 800-pixel canvas.
    const glm::vec3 v = cam->ScreenToViewportPoint({mouse.x, mouse.y, 0.0f});
    const Engine::Rect pixels = own->PixelRect();
    PlaceHand({v.x * pixels.width, v.y * pixels.height});
}

// Types count from 1 and wrap round: with 4 pictures, type 5 gives (5 - 1) % 4 = 0. A type of 0 or
// less, or an empty sprite list, leaves the selection as it was.
void HandController::SetHandType(int handType) {
    const int count = static_cast<int>(fingerUpSprites.size());
    if (count == 0 || handType <= 0) return;
    handTypeIndex = (handType - 1) % count;
    typeSelected_ = true;
    if (!handImg) return;
    ShowPicture(fingerDownSprites);
    if (Engine::UiRect* rect = handImg->GetRect()) {
        // The pivot is passed on as a fraction: (50, 100) in a 200 by 100 sprite becomes (0.25,
        // 1). A sprite with no area leaves the rect's pivot alone, which avoids dividing by zero.
        const Engine::Sprite& sprite = handImg->sprite;
        // The picture turns about the sprite's own pivot, normally the fingertip.
        if (sprite.size.x > 0.0f && sprite.size.y > 0.0f)
            rect->SetPivot(sprite.pivot / sprite.size);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

// The count in SetHandType() comes from the raised pictures alone, so the index is checked again
// here; a list too short for it leaves the current picture.
void HandController::ShowPicture(const std::vector<Engine::Sprite>& sprites) {
    if (!handImg || handTypeIndex < 0) return;
    const auto index = static_cast<std::size_t>(handTypeIndex);
    if (index < sprites.size()) handImg->sprite = sprites[index];
}

void HandController::SetHandVisible(bool visible) {
    if (handTrans) handTrans->GetSceneObject().SetActive(visible);
}

// Meant to run before OnStart(): it stores a type counted from 1, and the cleared flag tells
// OnStart() to convert it to an index.
void HandController::SelectTypeAtSetUp(int type) {
    handTypeIndex = type;
    typeSelected_ = false;
}

// Switching following off also hides the hand, until a press shows it again.
void HandController::SetHandFollowMouse(bool _isHandFollowMouse) {
    isHandFollowMouse = _isHandFollowMouse;
    SetHandVisible(_isHandFollowMouse);
}

void HandController::SetHandShadow(bool isShadow) {
    isHandShadow = isShadow;
    if (handShadow) handShadow->SetEnabled(isShadow);
}

void HandController::SetHandRotation(int rotation) {
    if (handImg)
        handImg->GetTransform().SetLocalRotation(AboutScreenAxis(static_cast<float>(rotation)));
}

// Whole-pixel units make the frame slightly narrow: for 1920 x 1080 and size 9 x 16, unit is 1080
// / 16 = 67, w is 603 and x is 1317 / 2 = 658. A frame wider than the screen gives a negative x,
// which OnDrawDebug() tests for, but one pixel too wide still truncates to 0.
Engine::Rect HandController::FrameRectFor(int W, int H, glm::ivec2 size) {
    if (size.y == 0) return {};
    const int unit = H / size.y;
    const int w = size.x * unit;
    const int x = (W - w) / 2;  // truncates toward zero, as the integer arithmetic it mirrors
    return {static_cast<float>(x), 0.0f, static_cast<float>(w), static_cast<float>(H)};
}

void HandController::CalculateFrameRect() {
    if (frameSize.y == 0) return;
    const glm::ivec2 screen = Engine::Input::ScreenSize();
    frameRect = FrameRectFor(screen.x, screen.y, frameSize);
}

void HandController::OnDrawDebug() {
    if (!isFrame16x9) return;
    // A screen once found too narrow for the frame stops its drawing for good.
    if (frameRect.x < 0.0f) return;
    // Computed after the test above, so the call that first finds the screen too narrow still
    // draws its lines.
    CalculateFrameRect();
    const glm::vec2 min = frameRect.Min();
    const glm::vec2 max = frameRect.Max();
    Drawing::DrawLine({min.x, min.y}, {min.x, max.y}, kFrameColour, kFrameLineWidth);
    Drawing::DrawLine({max.x, max.y}, {max.x, min.y}, kFrameColour, kFrameLineWidth);
}
