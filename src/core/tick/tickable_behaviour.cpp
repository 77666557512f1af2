/*
 * Turns the engine's enable and disable hooks into registration with the tick manager, with
 * isAdded recording whether there is anything to undo.
 */
#include "core/tick/tickable_behaviour.h"

#include <functional>
#include <typeindex>

#include "core/tick/tick_manager.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace Corvane::Core::Runtime::TickManager {

// isAdded and listIndex keep their defaults, false and -1; a copied true would make the copy's
// disable ask for a removal it has no registration for.
TickableBehaviour::TickableBehaviour(const TickableBehaviour& other)
    : Engine::Behaviour(other), ITickable(other) {}

void TickableBehaviour::OnEnable() {
    OnTickableEnabled();
}

void TickableBehaviour::OnDisable() {
    OnTickableDisabled();
}

void TickableBehaviour::OnTickableEnabled() {
    TickManager* manager = TickManager::Instance();
    if (!manager) {
        Engine::Log::Error("TickManager is not present! " + GetSceneObject().name +
                           " is not registered and will not be ticked");
        return;
    }
    manager->AddTickable(*this);
    isAdded = true;
}

void TickableBehaviour::OnTickableDisabled() {
    if (!isAdded) return;
    // A manager destroyed first took its lists with it: nothing is left to remove.
    if (TickManager* manager = TickManager::Instance()) manager->RemoveTickable(*this);
    isAdded = false;
}

// Names the class rather than *this, so derived types get the same value. The hash is narrowed to
// 32 bits and may differ between runs, so don't save it.
std::int32_t TickableBehaviour::GetId() {
    static const std::int32_t id =
        static_cast<std::int32_t>(std::hash<std::type_index>{}(typeid(TickableBehaviour)));
    return id;
}

}  // namespace Corvane::Core::Runtime::TickManager
