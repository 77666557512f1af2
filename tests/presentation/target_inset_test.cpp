// The target inset: on an upright screen, while the player aims at an enemy out of view, a
// second view frames the enemy's formation, clear of the panels, with the throw's whole arc
// through it; at release, and on a wide screen that shows the enemy anyway, there is none.

#include "presentation/target_inset.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/army.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"
#include "match/game_controller.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"
#include "support/formation_scene.h"
#include "support/temp_store.h"

namespace {

// A match on a screen of the given shape, at the player's turn.
struct InsetMatch {
    explicit InsetMatch(glm::ivec2 screen)
        : session(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, screen),
                  Scenes::Presentation::Built) {
        scene = &session.Load(TestSupport::ShippedGameData(), 6, 1, {});
        app().RunFrames(10);
        scene->gameController->ChangeGameState(GameState::InBattle);
        scene->gameController->WriteTurn(Turn::Player);
        app().RunFrames(2);
    }
    Engine::Application& app() { return session.App(); }
    Engine::HeadlessPlatform& platform() { return *app().Headless(); }
    TargetInset& inset() { return *scene->feedback.inset; }
    glm::vec2 ScreenOf(glm::vec2 world) {
        const glm::vec3 s = scene->mainCamera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    TestSupport::TempStore store;
    Scenes::MatchSession session;
    Scenes::MatchScene* scene = nullptr;
};

TEST(TargetInset, AnUprightAimFramesTheEnemyWithTheArcThroughItAndGoesAtRelease) {
    InsetMatch m({540, 960});
    ASSERT_FALSE(m.inset().Showing());
    const glm::vec2 from = m.ScreenOf({0.0f, 0.0f}), to = m.ScreenOf({-2.5f, -1.5f});
    m.platform().PressPointer(from);
    m.app().RunFrames(1);
    m.platform().MovePointer(to);
    m.app().RunFrames(2);
    ASSERT_TRUE(m.inset().Showing());
    const Engine::Camera& eye = *m.inset().camera;
    ASSERT_EQ(Engine::Camera::Inset(), &eye);
    EXPECT_NE(Engine::Camera::Main(), &eye);

    // Clear of the counters (the top 220 of 1920) and of the power meter (its top at 245).
    const Engine::Rect r = eye.viewportRect;
    EXPECT_LE(r.y + r.height, 1.0f - 220.0f / 1920.0f);
    EXPECT_GE(r.y, 245.0f / 1920.0f);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.width, 1.0f);

    // Every living enemy in the inset's view, and the arc carried on past them.
    float lowest = INFINITY;
    for (const auto& [id, ref] : m.scene->level.levelController->enemyDict)
        if (const Army* unit = ref.Get()) {
            const glm::vec3 v = eye.WorldToViewportPoint(unit->GetTransform().Position());
            EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << unit->Id;
            lowest = std::min(lowest, unit->GetTransform().Position().y);
        }
    const auto& arc = m.inset().arc->Positions();
    ASSERT_GT(arc.size(), 10u);
    const glm::vec3 end = arc.back();
    EXPECT_TRUE(end.y < lowest || end.x > eye.GetTransform().Position().x)
        << "the arc reaches the formation, not only the screen's edge";
    bool throughTheView = false;
    for (const glm::vec3& p : arc) {
        const glm::vec3 v = eye.WorldToViewportPoint(p);
        throughTheView |= v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
    }
    EXPECT_TRUE(throughTheView);

    m.platform().ReleasePointer(to);
    m.app().RunFrames(2);
    EXPECT_FALSE(m.inset().Showing());
    EXPECT_EQ(Engine::Camera::Inset(), nullptr);
    EXPECT_FALSE(m.inset().arc->enabled);
}

TEST(TargetInset, AWideScreenShowsTheEnemyItselfAndHasNone) {
    InsetMatch m({1280, 720});
    m.platform().PressPointer(m.ScreenOf({0.0f, 0.0f}));
    m.app().RunFrames(1);
    m.platform().MovePointer(m.ScreenOf({-2.5f, -1.5f}));
    m.app().RunFrames(2);
    EXPECT_FALSE(m.inset().Showing());
    EXPECT_EQ(Engine::Camera::Inset(), nullptr);
}

}  // namespace
