/*
 * Schedules the removal of its own object when it starts.
 */
#include "combat/effect.h"

#include "engine/scene/lifecycle.h"

void Effect::OnStart() {
    Engine::Destroy(GetSceneObject(), kLifetime);
}
