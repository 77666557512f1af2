#pragma once
// InputController: turns one touch gesture into the player's shot. During the player's turn,
// before its shot, a press picks a random player unit as the shooter and shows the preview; a
// drag sets the force, pulled back from the press point like a sling and growing with the drag
// up to 3.5 world units; the release makes the shooter attack, and 0.8 s later an Egg is thrown
// from its firing point with that force. The force carries over between gestures, so a release
// without movement throws the previous force.
//
// Only a press that begins in the player's turn, before its shot, can aim and throw: a press
// held into the turn does nothing until it is lifted. A drag is measured on the screen, scaled
// to world units by the view the camera settles on, fixed at the press: the camera may still
// be gliding back from the last shot when the turn opens, and a finger held still must not
// drag, nor the same drag throw differently because the view moved under it.
//
// The drag follows the finger that began it (the mouse is finger 0), read from the touch
// service's own report of that finger: a real touch screen moves no mouse pointer, and a second
// finger touching meanwhile neither moves the drag nor throws.
//
// With two players on one screen the enemy's turns are thrown the same way by the second
// player: a random enemy unit throws the enemy's projectile with the drag's force.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "battle/i_match.h"
#include "core/singleton/singleton.h"
#include "data/types.h"
#include "engine/devices/touch_input.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"

namespace Engine {
class Camera;
}
class Army;
class LevelController;
class Trajectory;

class InputController : public Corvane::Core::Runtime::Singleton::Singleton<InputController>,
                        public Engine::ITouchHandler {
public:
    static constexpr float kMaxDrag = 3.5f;  // world units

    InputController() = default;
    InputController(const InputController&) = default;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnFingerDown(const Engine::Finger& fingerInfo) override;
    void OnFingerUpdate(const Engine::Finger& fingerInfo) override;
    void OnFingerUp(const Engine::Finger& fingerInfo) override;

    Engine::Ref<Trajectory> trajectory;
    float pushForce = 4.0f;  // force per world unit of drag
    Engine::Ref<Army> army;
    bool IsShot = false;
    // Set by the scene builder: the match whose turns this input throws, and the formations
    // its shooters are drawn from.
    Engine::Ref<IMatch> match;
    Engine::Ref<LevelController> level;

    // Drops the drag under way, if any: no shooter, the preview hidden, and the finger's
    // release throws nothing. The pause menu, a restart and a level load all end an aim so.
    void CancelAim();

    // Whether a press now can aim and throw: a turn thrown by hand, its shot not yet made.
    bool CanAim() const { return !GateClosed(); }
    // The side a press now throws for (the player's, or the enemy's with two players).
    TeamType AimingSide() const;

    // The force the next throw gets (kept between gestures).
    glm::vec2 Force() const { return force; }
    Engine::Camera* Cam() const;
    // The screen offset from the press (pixels) that drags the finger by `worldDrag` in the
    // gesture under way: the inverse of how the drag is measured.
    glm::vec2 ScreenDragFor(glm::vec2 worldDrag) const;
    // The finger of the gesture that can throw, or -1 when none is down.
    int AimingFinger() const { return aiming_ ? finger_ : -1; }

private:
    bool GateClosed() const;
    glm::vec2 ToWorld(glm::vec2 screen) const;
    void FixDragScale();

    glm::vec2 startPoint{0.0f};
    glm::vec2 endPoint{0.0f};
    glm::vec2 direction{0.0f};
    glm::vec2 force{0.0f};
    float distance = 0.0f;
    Engine::Ref<Engine::Camera> cam;
    bool aiming_ = false;  // a press of this turn is down: the gesture that can throw
    int finger_ = -1;      // the finger that pressed it
    // The gesture's scale, fixed at its press: world units per screen pixel along the screen's
    // x and y.
    glm::vec2 pressScreen_{0.0f};
    glm::vec2 pixelRight_{1.0f, 0.0f};
    glm::vec2 pixelUp_{0.0f, 1.0f};
};
