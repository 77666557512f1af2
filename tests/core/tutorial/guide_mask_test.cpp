// The tutorial mask: its eight-vertex mesh around the hole, the hole following the target
// area, and the touch filter that lets presses through the hole only.

#include "core/tutorial/guide_mask.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_fixture.h"
#include "engine/canvas/ui_mesh.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/ui_press.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::Tutorial::GuideMask;
using UiTest::Layout;
using UiTest::MakeRect;

namespace {

const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// A button on the lower half of the screen: screen x 340..740, y 200..350.
const Layout kButton{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 150}};

class GuideMaskTest : public UiTest::UiScreen {
protected:
    GuideMaskTest() {
        Engine::SceneObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::UiRect& buttonRect = MakeRect(Root(), "Fight", kButton);
        buttonRect.GetSceneObject().AddComponent<Engine::Image>();
        button = &buttonRect.GetSceneObject().AddComponent<Engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // A second button where the area is parked for a bottom-left anchor.
        Engine::UiRect& cornerRect =
            MakeRect(Root(), "Corner", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {1000, 1100}, {120, 120}});
        cornerRect.GetSceneObject().AddComponent<Engine::Image>();
        cornerRect.GetSceneObject().AddComponent<Engine::Button>().onClick.AddListener(
            [this] { ++clicks; });

        // The mask over everything, its target area beside it under the same canvas.
        area = &MakeRect(Root(), "TargetArea", {});
        Engine::UiRect& maskRect = MakeRect(Root(), "Mask", kFull);
        mask = &maskRect.GetSceneObject().AddComponent<GuideMask>();
        mask->_targetArea = area;
        mask->color = {0.0f, 0.0f, 0.0f, 0.6f};
        mask->Close();
        app.Frame();
    }

    // Taps at a screen point; true when the button clicked.
    bool TapClicks(glm::vec2 p) {
        const int before = clicks;
        Engine::TapScreenPoint(Platform(), p);
        app.RunFrames(2);
        return clicks > before;
    }

    Engine::Button* button = nullptr;
    Engine::UiRect* area = nullptr;
    GuideMask* mask = nullptr;
    int clicks = 0;
};

// A grid over the whole screen, edges included.
std::vector<glm::vec2> ScreenGrid() {
    std::vector<glm::vec2> points;
    for (float x : {0.0f, 1.0f, 300.0f, 540.0f, 1000.0f, 1079.0f})
        for (float y : {0.0f, 1.0f, 275.0f, 960.0f, 1500.0f, 1919.0f}) points.push_back({x, y});
    return points;
}

}  // namespace

TEST_F(GuideMaskTest, PlayWithATargetCutsAHoleThatLetsTouchesThroughThereOnly) {
    EXPECT_TRUE(TapClicks({540, 275})) << "hidden, the mask takes no touch";
    mask->Play(button->GetSceneObject().GetComponent<Engine::UiRect>());
    EXPECT_TRUE(mask->GetSceneObject().ActiveSelf());
    app.Frame();

    // The hole is the button's rectangle in the mask's centred space.
    UiTest::ExpectNear(mask->TargetMin(), {340 - 540, 200 - 960});
    UiTest::ExpectNear(mask->TargetMax(), {740 - 540, 350 - 960});

    struct Case {
        glm::vec2 point;
        bool passes;
    };
    const Case cases[] = {
        {{540, 275}, true},  {{341, 201}, true},  {{739, 349}, true},
        {{339, 275}, false}, {{540, 351}, false}, {{540, 1500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(mask->Raycast(c.point), !c.passes);
        if (c.passes) {
            EXPECT_TRUE(TapClicks(c.point));
        }
    }
    // Outside the hole the mask itself is hit: nothing below is clicked.
    EXPECT_EQ(Engine::EventSystem::RaycastTopmost({540, 1500}), mask);
    EXPECT_EQ(Engine::EventSystem::ButtonAt({540, 275}), button);

    mask->Close();
    EXPECT_FALSE(mask->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(TapClicks({540, 275}));
}

TEST_F(GuideMaskTest, TheMeshIsEightVerticesAroundTheHoleInFourTrapezoids) {
    mask->Play(button->GetSceneObject().GetComponent<Engine::UiRect>());
    const Engine::UiMesh& mesh = mask->Mesh();
    const glm::vec2 lo{-200, -760}, hi{200, -610};
    const glm::vec3 expected[8] = {{-540, -960, 0}, {lo.x, lo.y, 0}, {hi.x, lo.y, 0},
                                   {540, -960, 0},  {hi.x, hi.y, 0}, {540, 960, 0},
                                   {lo.x, hi.y, 0}, {-540, 960, 0}};
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Engine::UiVertex& v = mesh.Vertices()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.position.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(v.position.y, expected[i].y, 1e-3f);
        EXPECT_EQ(v.position.z, 0.0f);
        EXPECT_EQ(v.uv, glm::vec2(0.0f));
        EXPECT_EQ(v.color, mask->color);
    }
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                                  6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};
    EXPECT_EQ(mesh.Indices(), triangles);
}

TEST_F(GuideMaskTest, PlayWithoutATargetCoversTheScreenAndCatchesEveryTouch) {
    mask->Play(button->GetSceneObject().GetComponent<Engine::UiRect>());
    app.Frame();
    mask->Play(nullptr);
    EXPECT_EQ(area->AnchoredPosition(), glm::vec2(1000, 1000));
    app.Frame();  // the hole closes at the refresh
    EXPECT_EQ(mask->TargetMin(), glm::vec2(0));
    EXPECT_EQ(mask->TargetMax(), glm::vec2(0));
    for (const Engine::UiVertex& v : mask->Mesh().Vertices())
        EXPECT_TRUE(std::abs(v.position.x) == 540 || v.position.x == 0) << v.position.x;
    for (glm::vec2 p : ScreenGrid()) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(Engine::EventSystem::RaycastTopmost(p), mask);
    }
    EXPECT_FALSE(TapClicks({540, 275}));
}

// Parked at (1000, 1000) under an earlier target's anchors, the area can still reach onto the
// screen (a bottom-left anchor puts it at screen (1000, 1000)): with no target it must not let
// a touch through anywhere, whichever corner the earlier target hung from.
TEST_F(GuideMaskTest, AfterACornerAnchoredTargetPlayWithoutOneStillCatchesEveryPoint) {
    const struct {
        const char* corner;
        glm::vec2 anchor;
    } corners[] = {{"bottom-left", {0, 0}},
                   {"bottom-right", {1, 0}},
                   {"top-left", {0, 1}},
                   {"top-right", {1, 1}},
                   {"centre", {0.5f, 0.5f}}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.corner);
        Engine::UiRect& target =
            MakeRect(Root(), "Target", {c.anchor, c.anchor, {0.5f, 0.5f}, {0, 0}, {300, 300}});
        mask->Play(&target);
        app.Frame();
        mask->Play(nullptr);
        app.Frame();
        int uncaught = 0;
        for (float x = 10; x < 1080; x += 20)
            for (float y = 10; y < 1920; y += 20) uncaught += !mask->Raycast({x, y});
        EXPECT_EQ(uncaught, 0);
        EXPECT_FALSE(TapClicks({1000, 1100}));
        Engine::DestroyNow(target.GetSceneObject());
    }
}

TEST_F(GuideMaskTest, DeactivatingTheTargetAreaClosesTheHoleAtTheNextRefresh) {
    mask->Play(button->GetSceneObject().GetComponent<Engine::UiRect>());
    app.Frame();
    ASSERT_NE(mask->TargetMin(), mask->TargetMax());
    const std::size_t before = mask->Mesh().Vertices().size();

    area->GetSceneObject().SetActive(false);
    EXPECT_NE(mask->TargetMin(), glm::vec2(0)) << "not before the refresh";
    app.Frame();
    EXPECT_EQ(mask->TargetMin(), glm::vec2(0));
    EXPECT_EQ(mask->TargetMax(), glm::vec2(0));
    EXPECT_EQ(mask->Mesh().Vertices().size(), before);
    EXPECT_EQ(mask->Mesh().Vertices()[1].position, glm::vec3(0));
    // Closed, the hole takes no touch either.
    EXPECT_FALSE(TapClicks({540, 275}));

    // Its parent's activity is not consulted: only its own flag opens the hole again.
    area->GetSceneObject().SetActive(true);
    app.Frame();
    UiTest::ExpectNear(mask->TargetMin(), {-200, -760});
    EXPECT_TRUE(TapClicks({540, 275}));
}

TEST_F(GuideMaskTest, InitTakesTheMainCameraAndMakesTheMaskTheCurrentOne) {
    EXPECT_EQ(GuideMask::Self.Get(), mask) << "a mask comes to life initialised";
    GuideMask& other = MakeRect(Root(), "Other", kFull).GetSceneObject().AddComponent<GuideMask>();
    EXPECT_EQ(GuideMask::Self.Get(), &other);
    mask->Init();
    EXPECT_EQ(GuideMask::Self.Get(), mask);
    Engine::DestroyNow(mask->GetSceneObject());
    EXPECT_FALSE(GuideMask::Self);
}
