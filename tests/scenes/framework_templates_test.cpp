// The framework's shipped templates: the tick manager comes from "UpdateManager" when a scene
// has none, and survives the next scene load.

#include "scenes/framework_templates.h"

#include <gtest/gtest.h>

#include "core/tick/tick_manager.h"
#include "core/tick/tickable_behaviour.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

using Corvane::Core::Runtime::TickManager::TickManager;

TEST(FrameworkTemplates, TheTickManagerIsMadeFromUpdateManagerAndKept) {
    Engine::Application app;
    Scenes::RegisterFrameworkTemplates();
    ASSERT_NE(Engine::Templates::Find("UpdateManager"), nullptr);
    // A disabled copy in the scene is not "found", so its creation hook's lookup makes the
    // instance from the template.
    Engine::Scenes::Load("Level", [](Engine::Scene&) {
        Engine::SceneObject::Create("Placed").AddComponent<TickManager>().SetEnabled(false);
    });
    TickManager* made = TickManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().name, "Corvane.Core.Runtime.TickManager.TickManager");
    Engine::Scenes::Load("Next", [](Engine::Scene&) {});
    EXPECT_EQ(TickManager::Instance(), made);
}
