#pragma once
// PlaneCheck: the kill plane, a trigger volume below both formations. A unit that falls in
// dies (OnDie), a rope or plank is removed, and a projectile is removed and counts as a missed
// shot. Anything else — decoys, effects, untagged objects — is left alone.

#include <memory>

#include "engine/scene/component.h"

class MissedShotEvent;

class PlaneCheck : public Engine::Cloneable<PlaneCheck> {
public:
    void OnStart() override;
    void OnTriggerContact(Engine::Collider& other) override;

private:
    std::shared_ptr<MissedShotEvent> missShot;
};
