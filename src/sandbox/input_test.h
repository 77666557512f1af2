#pragma once
// InputTest: the throwing sandbox's input. A finger drag throws the ball like a sling, with the
// trajectory preview showing the path: pulled back from the press point, the force growing with
// the drag. Unlike the game's input it has no turn, no shot limit, no wait and no upper limit on
// the drag, and every release throws the same ball again.

#include <glm/vec2.hpp>

#include "core/singleton/singleton.h"
#include "engine/devices/touch_input.h"
#include "engine/scene/ref.h"

namespace Engine {
class Camera;
}
class Ball;
class Trajectory;

class InputTest : public Corvane::Core::Runtime::Singleton::Singleton<InputTest>,
                  public Engine::ITouchHandler {
public:
    // Filled by the throwing sandbox's builder (BuildThrow, scenes/sandbox_scenes.cpp);
    // `pushForce` keeps its default there.
    Engine::Ref<Ball> ball;
    Engine::Ref<Trajectory> trajectory;
    float pushForce = 4.0f;  // force per world unit of drag

    InputTest() = default;
    InputTest(const InputTest&) = default;

    void Init() override;
    // Subscribes for good (a destroyed handler is dropped by the touch service) and parks the ball.
    void OnStart() override;

    void OnFingerDown(const Engine::Finger& finger) override;
    void OnFingerUpdate(const Engine::Finger& finger) override;
    void OnFingerUp(const Engine::Finger& finger) override;

    glm::vec2 Force() const { return force; }
    float Distance() const { return distance; }

private:
    // The world point (x, y) under a screen point, at the camera's depth 0.
    glm::vec2 ToWorld(const glm::vec2& screen) const;

    glm::vec2 startPoint{0.0f};
    glm::vec2 endPoint{0.0f};
    glm::vec2 direction{0.0f};
    glm::vec2 force{0.0f};
    float distance = 0.0f;
    Engine::Ref<Engine::Camera> cam;
};
