#pragma once
// KeyAim: aiming with the keyboard or a gamepad, as a drag of a virtual finger, so the throw
// goes the one way every throw goes (the input controller's press, drag and release) and shows
// the same band, meter and dots.
//   arrows, left stick   Left/Right turn the throw, Up/Down stretch or shorten the pull; the
//                        first one in the player's turn presses the finger in the middle of
//                        the screen, pulled as the last key aim was
//   Space, Enter, pad A  presses (when no aim is under way) or throws
//   Esc, pad B           cancels the aim under way, the mouse's or a finger's too: its release
//                        then throws nothing
// Keys do nothing while the game is paused or no battle runs, and nothing while a mouse or a
// finger aims (except the cancel).

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"

class KeyAim : public Engine::Cloneable<KeyAim, Engine::Behaviour> {
public:
    static constexpr int kFinger = 1000;           // the virtual finger (touch_input.h)
    static constexpr float kTurnSpeed = 1.0f;      // radians per second
    static constexpr float kStretchSpeed = 1.75f;  // world units per second
    static constexpr float kMinPull = 0.3f;        // world units

    // Whether Esc went to an aim this frame (or would): the pause menu leaves it alone then.
    bool OwnsEscape() const;
    bool Aiming() const { return down_; }
    // The throw's direction (radians from +x, counterclockwise) and the pull's length.
    float ThrowAngle() const { return angle_; }
    float Pull() const { return pull_; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Press();
    void Release();
    bool CanStart() const;

    bool down_ = false;       // the virtual finger is down
    bool confirmed_ = false;  // the controller took it up as the aim
    std::uint64_t pressedFrame_ = 0;
    std::uint64_t cancelledFrame_ = 0;
    glm::vec2 pressScreen_{0.0f};
    glm::vec2 fingerScreen_{0.0f};
    // Up and to the right, at two thirds of the pull's limit: a first throw that reaches.
    float angle_ = 0.8f;
    float pull_ = 2.3f;
};
