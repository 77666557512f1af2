/*
 * Turns a finger drag into a throw: the press fixes the start point in world units, each update
 * recomputes the force and redraws the preview, and the release pushes the ball with the last
 * force computed.
 */
#include "sandbox/input_test.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "input/trajectory.h"
#include "sandbox/ball.h"

void InputTest::Init() {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

void InputTest::OnStart() {
    Engine::TouchInput::Subscribe(*this);
    if (Ball* b = ball.Get()) b->DesactivateRb();
}

glm::vec2 InputTest::ToWorld(const glm::vec2& screen) const {
    // A camera made after this component is still found.
    const Engine::Camera* c = cam ? cam.Get() : Engine::Camera::Main();
    if (!c) return screen;
    const glm::vec3 world = c->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void InputTest::OnFingerDown(const Engine::Finger& finger) {
    startPoint = ToWorld(finger.screenPosition);
    if (Trajectory* t = trajectory.Get()) t->Show();
}

void InputTest::OnFingerUpdate(const Engine::Finger& finger) {
    endPoint = ToWorld(finger.screenPosition);
    distance = glm::distance(startPoint, endPoint);
    const glm::vec2 pull = startPoint - endPoint;
    const float length = glm::length(pull);
    // A drag of almost no length has no direction; dividing by it could give NaN.
    direction = length <= 0.00001f ? glm::vec2(0.0f) : pull / length;
    // A press at (0, 0) dragged to (-3, -4) gives distance 5, direction (0.6, 0.8) and, at 4 per
    // unit, force (12, 16).
    force = pushForce * (distance * direction);
    Ball* b = ball.Get();
    if (Trajectory* t = trajectory.Get(); t && b)
        t->UpdateDots(b->GetTransform().Position(), force);
}

void InputTest::OnFingerUp(const Engine::Finger& /*finger*/) {
    if (Ball* b = ball.Get()) {
        // The body must be dynamic first, since a kinematic one ignores impulses.
        b->ActivateRb();
        b->Push(force);
    }
    if (Trajectory* t = trajectory.Get()) t->Hide();
}
