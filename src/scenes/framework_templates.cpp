/*
 * Sets up the "UpdateManager" template by creating its object and putting a TickManager on it,
 * nothing else.
 */
#include "scenes/framework_templates.h"

#include "core/tick/tick_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"

namespace Scenes {

void RegisterFrameworkTemplates() {
    Engine::SceneObject& updateManager = Engine::Templates::Create("UpdateManager");
    updateManager.AddComponent<Corvane::Core::Runtime::TickManager::TickManager>();
}

}  // namespace Scenes
