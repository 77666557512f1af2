// UiRect layout on a canvas: anchors, pivots, sizes and offsets to corners, screen points to
// local points, and the canvas's scaling to the view.

#include "engine/canvas/ui_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log_capture.h"
#include "engine/view/camera.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::ExpectNear;
using UiTest::Layout;
using UiTest::MakeRect;

namespace {
class UiRectLayout : public UiTest::UiScreen {};

void ExpectCorners(const UiRect& r, glm::vec2 lowerLeft, glm::vec2 upperRight) {
    const auto c = r.WorldCorners();
    ExpectNear(glm::vec2(c[0]), lowerLeft);
    ExpectNear(glm::vec2(c[1]), {lowerLeft.x, upperRight.y});
    ExpectNear(glm::vec2(c[2]), upperRight);
    ExpectNear(glm::vec2(c[3]), {upperRight.x, lowerLeft.y});
}
}  // namespace

TEST_F(UiRectLayout, AnchorsPivotsAndSizesGiveTheCorners) {
    struct Case {
        const char* what;
        Layout layout;
        glm::vec2 lowerLeft, upperRight;
    };
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {440, 910},
         {640, 1010}},
        {"lower-left corner, moved",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {10, 20},
         {110, 70}},
        {"upper-right corner, pivot there",
         {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 100}},
         {760, 1790},
         {1060, 1890}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
         {50, 100},
         {1030, 1820}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}, {0, 1770}, {1080, 1920}},
        {"pivot at its upper left",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
         {540, 860},
         {640, 960}},
        {"stretched across, pivot off centre",
         {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.2f, 0}, {5, 0}, {10, 40}},
         {273, 960},  // 550 wide, its pivot a fifth in from the left at 378 + 5
         {823, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect& r = MakeRect(Root(), c.what, c.layout);
        ExpectCorners(r, c.lowerLeft, c.upperRight);
        ExpectNear(r.ScreenCenter(), (c.lowerLeft + c.upperRight) * 0.5f);
    }
}

TEST_F(UiRectLayout, ChildrenLayOutInTheirParentAndFollowItsChanges) {
    UiRect& panel = MakeRect(Root(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
    UiRect& button = MakeRect(panel.GetSceneObject(), "Button",
                              {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {80, 40}});
    ExpectCorners(button, {500, 110}, {580, 150});

    panel.SetAnchoredPosition({100, -50});  // the child moves with it
    ExpectCorners(button, {600, 60}, {680, 100});
    panel.SetSizeDelta({-100, -400});  // its bottom edge rises by 100
    ExpectCorners(button, {600, 160}, {680, 200});
    // The layout is in the transforms, for code that reads them directly.
    ExpectNear(glm::vec2(button.GetTransform().Position()), {640, 160});

    // Scale is about the panel's pivot (640, 910); the button's pivot is 750 below it.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    ExpectCorners(button, {560, 910 - 1500}, {720, 910 - 1500 + 80});
}

TEST_F(UiRectLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    UiRect& r = MakeRect(Root(), "R", {{0, 0}, {1, 1}, {0.3f, 0.6f}, {0, 0}, {-100, -200}});
    // The pivot off centre splits the size delta unevenly between the corners.
    ExpectNear(r.OffsetMin(), {30, 120});
    ExpectNear(r.OffsetMax(), {-70, -80});
    ExpectCorners(r, {30, 120}, {1010, 1840});
    r.SetOffsetMin({10, 20});
    ExpectCorners(r, {10, 20}, {1010, 1840});
    r.SetOffsetMax({0, 0});
    ExpectCorners(r, {10, 20}, {1080, 1920});
    ExpectNear(r.OffsetMin(), {10, 20});
    ExpectNear(r.OffsetMax(), {0, 0});
    ExpectNear(r.SizeDelta(), {-10, -20});
}

TEST_F(UiRectLayout, ScreenPointsBecomeLocalPointsAboutThePivot) {
    UiRect& r =
        MakeRect(Root(), "R", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    struct Case {
        glm::vec2 screen, local;
        bool inside;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0}, true},
        {{440, 910}, {-100, -50}, true},  // lower left: in
        {{640, 1010}, {100, 50}, false},  // upper right edge: out
        {{639.9f, 1009.9f}, {99.9f, 49.9f}, true},
        {{439, 960}, {-101, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        glm::vec2 local;
        ASSERT_TRUE(r.ScreenPointToLocal(c.screen, local));
        ExpectNear(local, c.local);
        EXPECT_EQ(r.ContainsScreenPoint(c.screen), c.inside);
    }

    // Turned a quarter about the view axis, the rectangle stands upright on screen.
    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    glm::vec2 local;
    ASSERT_TRUE(r.ScreenPointToLocal({540, 1050}, local));
    ExpectNear(local, {90, 0});
    EXPECT_TRUE(r.ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(r.ContainsScreenPoint({630, 960}));

    // Edge-on or scaled to nothing, no point of the screen lies on it.
    r.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(r.ScreenPointToLocal({540, 960}, local));
    r.GetTransform().SetLocalEulerAngles({0, 0, 0});
    r.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r.ScreenPointToLocal({540, 960}, local));
    EXPECT_FALSE(r.ContainsScreenPoint({540, 960}));
}

TEST_F(UiRectLayout, WorldPositionAndBoundsInAnotherRectangle) {
    UiRect& panel = MakeRect(Root(), "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 500}});
    UiRect& r =
        MakeRect(panel.GetSceneObject(), "R", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {60, 40}});
    r.SetWorldPosition({300, 400, 0});
    ExpectNear(glm::vec2(r.WorldPosition()), {300, 400});
    ExpectCorners(r, {240, 360}, {300, 400});
    ExpectNear(r.AnchoredPosition(), {300 - 600, 400 - 600});

    const Rect inPanel = r.BoundsIn(panel);  // the panel's pivot is its lower left
    ExpectNear(inPanel.Min(), {140, 260});
    ExpectNear(inPanel.Max(), {200, 300});
    const Rect inCanvas = r.BoundsIn(*canvas->GetRect());  // the canvas's pivot is its centre
    ExpectNear(inCanvas.Min(), {240 - 540, 360 - 960});
}

TEST(Canvas, ScalesTheReferenceLayoutToTheView) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {"the reference screen", {1080, 1920}, 0.5f, 1.0f},
        {"half of it", {540, 960}, 0.0f, 0.5f},
        {"twice as wide, by width", {2160, 1920}, 0.0f, 2.0f},
        {"twice as wide, by height", {2160, 1920}, 1.0f, 1.0f},
        {"twice as wide, halfway", {2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {"wider and lower keeps 1 halfway", {2160, 960}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app(std::make_unique<HeadlessPlatform>(1.0 / 60.0, c.screen));
        app.Frame();
        Canvas& canvas = Canvas::Create("Canvas");
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        ExpectNear(canvas.Size(), glm::vec2(c.screen) / c.scale);
        // A rectangle in the lower-left corner of the layout stays in that corner on screen,
        // at the canvas's scale.
        UiRect& r =
            MakeRect(canvas.GetSceneObject(), "R", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
        const auto corners = r.WorldCorners();
        ExpectNear(glm::vec2(corners[0]), glm::vec2(10, 20) * c.scale);
        ExpectNear(glm::vec2(corners[2]), glm::vec2(110, 70) * c.scale);
    }
}

// With a letterboxed camera the canvas covers the camera's view, not the whole window, and a
// change of the view is seen by the next query.
TEST(Canvas, CoversTheMainCamerasView) {
    Application app(std::make_unique<HeadlessPlatform>(1.0 / 60.0, glm::ivec2{2160, 1920}));
    app.Frame();
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.AddComponent<Camera>();
    cam.viewportRect = {0.25f, 0, 0.5f, 1};
    Canvas& canvas = Canvas::Create("Canvas");
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    UiRect& r =
        MakeRect(canvas.GetSceneObject(), "R", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
    ExpectNear(glm::vec2(r.WorldCorners()[0]), {550, 20});

    cam.viewportRect = {0, 0, 1, 1};  // the view now fills the screen: twice as wide
    ExpectNear(glm::vec2(r.WorldCorners()[0]), {10 * std::sqrt(2.0f), 20 * std::sqrt(2.0f)});
    app.Frame();  // the canvas lays its transforms out again after the frame's updates
    ExpectNear(glm::vec2(r.GetTransform().Position()),
               {10 * std::sqrt(2.0f), 20 * std::sqrt(2.0f)});
}

TEST(Canvas, WithoutAUiRectSaysHowToMendIt) {
    Application app;
    LogCapture log;
    SceneObject::Create("Bare").AddComponent<Canvas>();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Canvas on \"Bare\" has no UiRect: add one to its object (Canvas::Create "
                        "does)"),
              1u);
    app.Frame();  // and the frame goes on without it
}
