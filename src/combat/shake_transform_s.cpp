/*
 * Moves the object to random points around its starting place for a set time, then restores it.
 * Begin restarts the routine but records the rest position only when no shake is under way; the
 * routine's normal end and OnDisable both go through BackToRest, which does nothing unless a shake
 * is running.
 */
#include "combat/shake_transform_s.h"

#include "engine/random/random.h"
#include "engine/routine/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

void ShakeTransformS::OnCreate() {
    _startPos = GetTransform().Position();
}

void ShakeTransformS::OnEdited() {
    if (_delayBetweenShakes > _time) _delayBetweenShakes = _time;
}

void ShakeTransformS::Begin() {
    StopAllRoutines();
    if (!GetSceneObject().ActiveInHierarchy()) return;  // a routine could not run
    // Stopping the old routine leaves shaking_ true and the object displaced, so reading the
    // position again here would turn that displaced point into the rest.
    if (!shaking_) restLocal_ = GetTransform().LocalPosition();
    shaking_ = true;
    StartRoutine(Shake());
}

// Switched off or gone inactive, a shaker stops shaking where its model rests.
void ShakeTransformS::OnDisable() {
    StopAllRoutines();
    BackToRest();
}

void ShakeTransformS::BackToRest() {
    if (!shaking_) return;
    shaking_ = false;
    GetTransform().SetLocalPosition(restLocal_);
}

Engine::Routine ShakeTransformS::Shake() {
    _timer = 0.0f;
    _startPos = GetTransform().Position();
    while (_timer < _time) {
        _timer += Engine::Time::DeltaTime();
        const glm::vec3 r = Engine::Random::InsideUnitSphere();
        _randomPos = {_startPos.x + r.x * _distance, _startPos.y + r.y * _distance, 0.0f};
        GetTransform().SetPosition(_randomPos);
        if (_delayBetweenShakes > 0.0f) {
            const Engine::WaitForSeconds pause(_delayBetweenShakes);
            co_await pause;
        } else {
            const Engine::WaitForNextFrame frame;
            co_await frame;
        }
    }
    BackToRest();
}
