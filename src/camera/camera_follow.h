#pragma once
// CameraFollow: moves a plain camera after the target with critically damped smoothing, at the
// camera depth −10. Offset's z is not used.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

class CameraFollow : public Engine::Cloneable<CameraFollow> {
public:
    static constexpr float kDepth = -10.0f;

    Engine::Ref<Engine::SceneObject> Target;
    glm::vec3 Offset{0.0f};
    float SmoothTime = 0.3f;  // seconds

    void OnStart() override;
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::SceneObject> camTransform;
    glm::vec3 velocity{0.0f};
};
