#pragma once
// ShakeTransformS: shakes its object for a moment — every frame (or every
// `_delayBetweenShakes` seconds) for `_time` seconds it puts the object at a random point
// within `_distance` of where the shake began, in x and y, with depth 0. It does not move the
// object back afterwards, and a shake that interrupts another starts from where that one left
// the object.

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

class ShakeTransformS : public Engine::Cloneable<ShakeTransformS> {
public:
    float _time = 0.2f;                // seconds; the editor allows 0 to 2
    float _distance = 0.1f;            // world units; 0 to 2
    float _delayBetweenShakes = 0.0f;  // seconds; 0 to 0.1, never more than _time

    void Begin();

    void OnCreate() override;
    void OnEdited() override;

    glm::vec3 StartPos() const { return _startPos; }
    glm::vec3 RandomPos() const { return _randomPos; }

private:
    Engine::Routine Shake();

    glm::vec3 _startPos{0.0f};
    float _timer = 0.0f;
    glm::vec3 _randomPos{0.0f};
};
