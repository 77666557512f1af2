#pragma once
// PlaneCheck: the kill plane, a trigger volume below both formations. A unit that falls in
// dies (OnDie), a rope or plank is removed, and a projectile is removed and counts as a missed
// shot. Anything else — decoys, effects, untagged objects — is left alone.

#include <memory>

#include "battle/i_match.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class MissedShotEvent;

class PlaneCheck : public Engine::Cloneable<PlaneCheck> {
public:
    void OnStart() override;
    void OnTriggerContact(Engine::Collider& other) override;

    // The match a missed shot is reported to (set by the scene builder).
    Engine::Ref<IMatch> match;

private:
    std::shared_ptr<MissedShotEvent> missShot;
};
