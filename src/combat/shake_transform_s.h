#pragma once
// ShakeTransformS: shakes its object for a moment — every frame (or every
// `_delayBetweenShakes` seconds) for `_time` seconds it puts the object at a random point
// within `_distance` of where the shake began, in x and y, with depth 0. A shake that
// interrupts another starts from where that one left the object.
//
// When the shaking ends the object goes back to the local position it had before the first of
// those shakes: the shaken model of a unit or a plank sits on its body again, so hits never add
// up to a model drifting off its ropes. A shake cut short by its object going inactive puts it
// back too.

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

class ShakeTransformS : public Engine::Cloneable<ShakeTransformS> {
public:
    // The unit and plank templates (scenes/formation_templates.cpp) keep these defaults.
    float _time = 0.2f;                // seconds; 0 to 2
    float _distance = 0.1f;            // world units; 0 to 2
    float _delayBetweenShakes = 0.0f;  // seconds; 0 to 0.1, never more than _time

    void Begin();

    void OnCreate() override;
    void OnEdited() override;
    void OnDisable() override;

    glm::vec3 StartPos() const { return _startPos; }
    bool IsShaking() const { return shaking_; }

private:
    Engine::Routine Shake();
    void BackToRest();

    glm::vec3 _startPos{0.0f};
    float _timer = 0.0f;
    glm::vec3 _randomPos{0.0f};
    // The local position before the shaking began; kept while shakes follow each other.
    glm::vec3 restLocal_{0.0f};
    bool shaking_ = false;
};
