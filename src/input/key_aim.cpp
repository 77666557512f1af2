#include "input/key_aim.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/input.h"
#include "engine/devices/touch_input.h"
#include "engine/time/time.h"
#include "input/input_controller.h"

using Engine::Input;
using Engine::KeyCode;

namespace {

bool Held(KeyCode key, KeyCode pad) {
    return Input::GetKey(key) || Input::GetKey(pad);
}
// Each read starts from whether any key went down at all: most frames (all of them headless)
// none did.
bool AnyAimKeyDown() {
    if (!Input::AnyKeyDown()) return false;
    for (KeyCode k :
         {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::PadStickLeft,
          KeyCode::PadStickRight, KeyCode::PadStickUp, KeyCode::PadStickDown})
        if (Input::GetKeyDown(k)) return true;
    return false;
}
bool ThrowKeyDown() {
    return Input::AnyKeyDown() &&
           (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return));
}
bool CancelKeyDown() {
    return Input::AnyKeyDown() &&
           (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB));
}

}  // namespace

bool KeyAim::OwnsEscape() const {
    const InputController* input = InputController::Instance();
    return down_ || cancelledFrame_ == Engine::Time::FrameCount() ||
           (input && input->AimingFinger() >= 0);
}

bool KeyAim::CanStart() const {
    const InputController* input = InputController::Instance();
    const IMatch* match = input ? input->match.Get() : nullptr;
    return match && match->State() == GameState::InBattle && match->CurrentTurn() == Turn::Player &&
           !input->IsShot && input->AimingFinger() < 0;
}

void KeyAim::Press() {
    const glm::vec2 screen(Input::ScreenSize());
    pressScreen_ = fingerScreen_ = screen * 0.5f;
    Engine::TouchInput::PressVirtual(kFinger, pressScreen_);
    down_ = true;
    confirmed_ = false;
    pressedFrame_ = Engine::Time::FrameCount();
}

void KeyAim::Release() {
    Engine::TouchInput::ReleaseVirtual(kFinger, fingerScreen_);
    down_ = confirmed_ = false;
}

void KeyAim::OnDisable() {
    if (down_) Release();
}

void KeyAim::OnUpdate() {
    InputController* input = InputController::Instance();
    if (!input) return;
    const std::uint64_t frame = Engine::Time::FrameCount();
    if (CancelKeyDown() && (down_ || input->AimingFinger() >= 0)) {
        input->CancelAim();  // the finger's release now throws nothing
        if (down_) Release();
        cancelledFrame_ = frame;
        return;
    }
    if (Engine::Time::TimeScale() <= 0.0f) return;  // paused: the menu has the keys

    if (down_) {
        // The press arrives with the frame after it was made; one the controller did not take
        // up, or an aim ended elsewhere (a pause, a level load, the turn gone), lets go.
        const bool ours = input->AimingFinger() == kFinger;
        if (ours) confirmed_ = true;
        if (!ours && (confirmed_ || frame > pressedFrame_ + 1)) {
            Release();
            return;
        }
        if (!confirmed_) return;
        if (ThrowKeyDown()) {
            Release();
            return;
        }
    } else {
        // The key reads come first: they are plain array reads, while CanStart looks up the
        // match through a cast every frame, and most frames (all of them headless) press no key.
        if (!(AnyAimKeyDown() || ThrowKeyDown()) || !CanStart()) return;
        Press();
        return;
    }

    const float dt = Engine::Time::DeltaTime();
    const float turn = (Held(KeyCode::Left, KeyCode::PadStickLeft) ? 1.0f : 0.0f) -
                       (Held(KeyCode::Right, KeyCode::PadStickRight) ? 1.0f : 0.0f);
    const float stretch = (Held(KeyCode::Up, KeyCode::PadStickUp) ? 1.0f : 0.0f) -
                          (Held(KeyCode::Down, KeyCode::PadStickDown) ? 1.0f : 0.0f);
    angle_ += turn * kTurnSpeed * dt;
    pull_ = std::clamp(pull_ + stretch * kStretchSpeed * dt, kMinPull, InputController::kMaxDrag);
    // The finger pulls back from the press, opposite to the throw.
    const glm::vec2 drag = -pull_ * glm::vec2(std::cos(angle_), std::sin(angle_));
    fingerScreen_ = pressScreen_ + input->ScreenDragFor(drag);
    Engine::TouchInput::MoveVirtual(kFinger, fingerScreen_);
}
