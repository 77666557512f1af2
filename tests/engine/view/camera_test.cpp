// The main camera: screen, viewport and world conversions and which camera is the main one.

#include "engine/view/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

Camera& MakeCamera(glm::vec3 position, float size, const char* tag = "MainCamera") {
    auto& o = SceneObject::Create("Camera");
    o.tag = tag;
    o.transform.SetPosition(position);
    auto& cam = o.AddComponent<Camera>();
    cam.orthographicSize = size;
    return cam;
}
}  // namespace

// On the default 1080 x 1920 screen, size 10 shows 20 units high and 11.25 wide.
TEST(Camera, ScreenPointsMapOntoTheWorldAroundTheCamera) {
    Application app;
    Camera& cam = MakeCamera({2, 3, -10}, 10);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    struct Case {
        glm::vec3 screen, world;
    };
    const Case cases[] = {
        {{540, 960, 0}, {2, 3, -10}},         // the centre, on the camera's plane
        {{0, 0, 0}, {2 - 5.625f, -7, -10}},   // lower left
        {{1080, 1920, 10}, {7.625f, 13, 0}},  // upper right, 10 units in front
        {{810, 480, 0}, {4.8125f, -2, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-3f);
    }
    ExpectNear(cam.ScreenToViewportPoint({270, 1440, 4}), {0.25f, 0.75f, 4});
}

TEST(Camera, RoundTripsHoldForLetterboxedAndTurnedCameras) {
    Application app(std::make_unique<HeadlessPlatform>(1.0 / 60.0, glm::ivec2{2160, 1920}));
    app.Frame();  // the screen size arrives with the first frame
    struct Case {
        const char* what;
        Rect viewport;
        float turnDegrees;
    };
    const Case cases[] = {
        {"full screen", {0, 0, 1, 1}, 0},
        {"letterboxed 9:16 in the middle", {0.25f, 0, 0.5f, 1}, 0},
        {"turned a quarter about the view axis", {0, 0, 1, 1}, 90},
    };
    Camera& cam = MakeCamera({-4, 1, -10}, 8.8f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam.viewportRect = c.viewport;
        cam.GetTransform().SetEulerAngles({0, 0, c.turnDegrees});
        for (glm::vec3 s : {glm::vec3(0, 0, 0), glm::vec3(700, 1500, 0), glm::vec3(2160, 3, 5)}) {
            const glm::vec3 w = cam.ScreenToWorldPoint(s);
            ExpectNear(cam.WorldToScreenPoint(w), s, 2e-3f);
        }
        for (glm::vec3 w : {glm::vec3(0, 0, 0), glm::vec3(3.5f, -2.25f, -10)}) {
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w, 1e-4f);
        }
    }
    // Letterboxed, the view's own centre is the camera's position.
    cam.viewportRect = {0.25f, 0, 0.5f, 1};
    cam.GetTransform().SetEulerAngles({0, 0, 0});
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    ExpectNear(cam.ScreenToWorldPoint({1080, 960, 0}), {-4, 1, -10});
}

// A view framed for 9:16 keeps its height on a wider screen and slides toward its wide focus,
// never so far that anything the framed view showed leaves it; the conversions follow the
// view that is drawn.
TEST(Camera, AWideViewKeepsItsHeightAndSlidesTowardTheFocus) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        float cameraX;
        float centreX;
    };
    // Size 8: a framed view 9 units wide; 16:9 shows 28.44, 1:1 shows 16.
    const Case cases[] = {
        {"portrait: where the camera stands", {1080, 1920}, -4.5f, -4.5f},
        {"16:9: all the way to the focus", {1920, 1080}, -4.5f, 1.0f},
        {"16:9 from the other side", {1920, 1080}, 6.0f, 1.0f},
        {"1:1: as far as the framed view allows", {1000, 1000}, -4.5f, -1.0f},
        {"1:1 near the focus: on it", {1000, 1000}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app(std::make_unique<HeadlessPlatform>(1.0 / 60.0, c.screen));
        app.Frame();
        Camera& cam = MakeCamera({c.cameraX, 2, -10}, 8);
        cam.framedAspect = 9.0f / 16.0f;
        cam.wideFocusX = 1.0f;
        ExpectNear(cam.ViewCentre(), {c.centreX, 2, -10});
        const glm::vec2 screen(c.screen);
        ExpectNear(cam.ScreenToWorldPoint({screen.x / 2, screen.y / 2, 0}), {c.centreX, 2, -10});
        // The top of the screen is 8 units above the centre, whatever its shape.
        EXPECT_NEAR(cam.ScreenToWorldPoint({0, screen.y, 0}).y, 10.0f, 1e-4f);
        const glm::vec3 w{c.cameraX + 4.5f, -6, 0};  // the framed view's lower right corner
        const glm::vec3 v = cam.WorldToViewportPoint(w);
        EXPECT_LE(v.x, 1.0f + 1e-5f) << "the framed view stays in view";
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w);
    }
}

// A minimised window reports no size; the conversions must stay finite instead of dividing by
// zero into NaN aim points.
TEST(Camera, AViewWithNoAreaStillGivesFinitePoints) {
    Application app(std::make_unique<HeadlessPlatform>(1.0 / 60.0, glm::ivec2{0, 0}));
    app.Frame();
    Camera& cam = MakeCamera({0, 0, -10}, 5);
    const glm::vec3 w = cam.ScreenToWorldPoint({10, 10, 0});
    const glm::vec3 s = cam.WorldToScreenPoint({1, 1, 0});
    for (float f : {w.x, w.y, w.z, s.x, s.y, s.z, cam.Aspect()}) EXPECT_TRUE(std::isfinite(f));
}

TEST(Camera, MainIsTheTaggedActiveCameraElseTheFirstActiveOne) {
    Application app;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& plain = MakeCamera({0, 0, -10}, 5, "Untagged");
    EXPECT_EQ(Camera::Main(), &plain);
    Camera& main = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    main.SetEnabled(true);
    plain.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &main);
    main.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
