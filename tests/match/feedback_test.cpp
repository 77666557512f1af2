// What a match shows around its rules: whose turn it is, the aim's band and strength, the wait
// cue, the enemy marker, damage numbers and breaks, team colours, bars that go away, the level
// number, the shake and the bullet camera's floor. Played through the touch service, as a
// player plays.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "camera/camera_shake.h"
#include "combat/bar.h"
#include "combat/hit_point_bar_view.h"
#include "combat/impact_feedback.h"
#include "combat/team_colour.h"
#include "combat/vines.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "input/aim_guide.h"
#include "input/input_controller.h"
#include "support/match_fixture.h"
#include "ui/enemy_marker.h"
#include "ui/level_caption.h"
#include "ui/thrower_mark.h"
#include "ui/turn_banner.h"
#include "ui/wait_cue.h"

namespace {

using TestSupport::MatchFixture;

class Feedback : public MatchFixture {
protected:
    void Battle(Turn turn) {
        Game().gameState = GameState::InBattle;
        Game().turn = turn;
        app.RunFrames(1);
    }
    const Content::MatchFeedback& Shown() { return scene.feedback; }
    // Press at `from` and drag to `to` over a few frames, keeping the finger down.
    void Hold(glm::vec2 from, glm::vec2 to) {
        const glm::vec2 a = Screen(from), b = Screen(to);
        Platform().PressPointer(a);
        app.RunFrames(1);
        for (int i = 1; i <= 3; ++i) {
            Platform().MovePointer(a + (b - a) * (static_cast<float>(i) / 3));
            app.RunFrames(1);
        }
    }
    bool BandShown() {
        const AimGuide& aim = *Shown().aim;
        return aim.band && aim.band->enabled && aim.meter && aim.meter->ActiveSelf();
    }
};

TEST_F(Feedback, AHeldDragShowsTheBandAndAMeterThatReadsMaxAtTheLimit) {
    struct Case {
        glm::vec2 to;
        float power;  // expected share of the limit
        const char* caption;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f}, 1.0f / InputController::kMaxDrag, "POWER"},
        {{-3.5f, 0.0f}, 1.0f, "MAX"},
        {{-7.0f, 0.0f}, 1.0f, "MAX"},  // past the limit: no stronger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        LoadMatch();
        Battle(Turn::Player);
        EXPECT_FALSE(BandShown());
        Hold({0.0f, 0.0f}, c.to);
        const AimGuide& aim = *Shown().aim;
        EXPECT_TRUE(aim.Aiming());
        EXPECT_TRUE(BandShown());
        EXPECT_NEAR(aim.Power(), c.power, 1e-3f);
        EXPECT_EQ(aim.meterCaption->text, c.caption);
        ASSERT_EQ(aim.band->PositionCount(), 2u);
        // From the press point to the finger.
        EXPECT_NEAR(aim.band->Positions()[0].x, 0.0f, 1e-3f);
        EXPECT_NEAR(aim.band->Positions()[1].x, c.to.x, 1e-3f);
        // The thrower the press picked carries the mark.
        ASSERT_TRUE(scene.input->army);
        EXPECT_EQ(Shown().thrower->Marked(), scene.input->army.Get());
        Platform().ReleasePointer(Screen(c.to));
        app.RunFrames(1);
        EXPECT_FALSE(BandShown());
        // Winding up to the throw, it stays marked.
        EXPECT_EQ(Shown().thrower->Marked(), scene.input->army.Get());
    }
}

}  // namespace
