// Any screen shape: a landscape window is filled, not letterboxed — the cameras keep their
// height and show more sideways, placed so that both formations are in view while the player
// aims; the counters keep to the screen's edges; the mouse lands where the picture shows
// (FIGHT is hit, the drag measures the same force). A portrait window keeps the 9:16 framing.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/devices/input.h"
#include "engine/view/camera.h"
#include "input/input_controller.h"
#include "presentation/aim_guide.h"
#include "presentation/enemy_marker.h"
#include "scenes/match_scene.h"
#include "window_match.h"

namespace {

using WindowTest::Blue;
using WindowTest::Red;

class ScreenShape : public WindowTest::WindowMatch {};

TEST_F(ScreenShape, LandscapeWindowsShowBothFormationsWhileThePlayerAims) {
    struct Case {
        const char* what;
        glm::ivec2 window;
        bool landscape;
    };
    const Case cases[] = {
        {"desktop 16:9", {1280, 720}, true},
        {"desktop 16:10", {1280, 800}, true},
        {"a phone turned sideways", {1170, 540}, true},
        {"portrait 9:16", {540, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.reset();
        Open(c.window, 6);
        ASSERT_EQ(Engine::Input::ScreenSize(), c.window) << "the view fills the window";
        Fight();
        // Pull two world units left and one down from the middle of the screen.
        const glm::vec2 from = glm::vec2(c.window) * 0.5f;
        const glm::vec2 to = ScreenOf(Scene().mainCamera->ScreenToWorldPoint({from.x, from.y, 0}) +
                                      glm::vec3(-2.0f, -1.0f, 0.0f));
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Run(1);
        for (int i = 1; i <= 4; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 4.0f));
            Run(1);
        }
        Run(30);  // the banner has come and the camera settled
        Shot(std::string("screen_shape_") + std::to_string(c.window.x) + "x" +
             std::to_string(c.window.y));
        ASSERT_TRUE(Scene().feedback.aim->Aiming());
        const glm::vec2 expected = Scene().input->pushForce * glm::vec2(2.0f, 1.0f);
        EXPECT_NEAR(Scene().input->Force().x, expected.x, 0.1f) << "the drag the mouse made";
        EXPECT_NEAR(Scene().input->Force().y, expected.y, 0.1f);

        // The world between the counters and the power meter: both sides' colours there.
        const int blue = Count(0.0f, 0.16f, 1.0f, 0.85f, Blue);
        const int red = Count(0.0f, 0.16f, 1.0f, 0.85f, Red);
        // The counters at the screen's left and right edges.
        EXPECT_GT(Count(0.0f, 0.0f, 0.2f, 0.1f, Blue), 1000) << "the player's counter, left";
        EXPECT_GT(Count(0.8f, 0.0f, 1.0f, 0.1f, Red), 1000) << "the enemy's counter, right";
        if (c.landscape) {
            // A formation's scarves and bars: a few hundred pixels even on a phone's 540 rows.
            EXPECT_GT(blue, 200) << "the player's formation";
            EXPECT_GT(red, 200) << "the enemy's formation";
            EXPECT_FALSE(Scene().feedback.enemyMarker->Showing()) << "no marker: it is in view";
        } else {
            EXPECT_GT(blue, 400) << "the player's formation";
            EXPECT_TRUE(Scene().feedback.enemyMarker->Showing()) << "the enemy off to the right";
        }
    }
}

}  // namespace
