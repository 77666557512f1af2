#pragma once
// A prototype scene built as the sandbox command builds it, on a 1080 × 1920 headless screen.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene.h"
#include "scenes/sandbox_scenes.h"

class SandboxFixture : public testing::Test {
protected:
    SandboxFixture() : app(std::make_unique<Engine::HeadlessPlatform>()) {
        Engine::Physics::ResetSettings();
        Scenes::RegisterSandboxTemplates();
    }
    ~SandboxFixture() override { Engine::Physics::ResetSettings(); }

    void Build(Scenes::SandboxKind kind) {
        Engine::Scenes::Load(
            "Sandbox", [this, kind](Engine::Scene&) { scene = Scenes::BuildSandboxScene(kind); });
        app.Frame();  // first frames: the pieces set themselves up
    }
    Engine::HeadlessPlatform& Platform() { return *app.Headless(); }

    Engine::Application app;
    Scenes::SandboxScene scene;
};
