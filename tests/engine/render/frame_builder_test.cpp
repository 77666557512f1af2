// The CPU half of drawing, headless: what reaches the batches and what does not, where the
// camera puts the world, and that a frame of an unchanged scene reuses last frame's storage.

#include "engine/render/frame_builder.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/ui_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/draw/screen_draw.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"

namespace {

using Engine::SceneObject;

class Frames : public testing::Test {
protected:
    Frames() : app(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, glm::ivec2{540, 960})) {
        std::string error;
        EXPECT_TRUE(glyphs.Build(atlas, error, 32)) << error;
        std::vector<std::uint8_t> red(8 * 8 * 4, 255);
        atlas.AddNamed("test_red", 8, 8, red.data());
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.SetPosition({2.0f, 1.0f, -10.0f});
        camera = &cam.AddComponent<Engine::Camera>();
        camera->orthographicSize = 5.0f;
        app.Frame();
    }
    Engine::FrameGeometry Build() {
        Engine::FrameGeometry g;
        Engine::FrameBuilder(atlas, glyphs).Build({540.0f, 960.0f}, g);
        return g;
    }
    std::size_t SphereVertices() const {
        return Engine::PrimitiveGeometry(Engine::Primitive::Sphere).vertices.size();
    }

    Engine::Application app;
    Engine::TextureAtlas atlas{1024};
    Engine::GlyphAtlas glyphs;
    Engine::Camera* camera = nullptr;
};

TEST_F(Frames, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    SceneObject& shown = SceneObject::Create("shown");
    shown.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, glm::vec4(1.0f));
    SceneObject& decoy = SceneObject::Create("decoy");
    decoy.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, glm::vec4(1.0f)).enabled =
        false;
    SceneObject& parent = SceneObject::Create("inactive");
    parent.CreateChild("child").AddComponent<Engine::MeshRenderer>(Engine::Primitive::Box,
                                                                   glm::vec4(1.0f));
    parent.SetActive(false);
    const Engine::FrameGeometry g = Build();
    EXPECT_EQ(g.meshes.vertices.size(), SphereVertices());
}

TEST_F(Frames, ALineIsAStripThroughItsPointsOnlyWithTwoOrMore) {
    auto& line = SceneObject::Create("line").AddComponent<Engine::LineRenderer>();
    line.width = 0.5f;
    line.SetPositions({{0.0f, 0.0f, 0.0f}});
    EXPECT_TRUE(Build().meshes.vertices.empty());

    line.SetPositions({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    const Engine::FrameGeometry g = Build();
    ASSERT_EQ(g.meshes.vertices.size(), 6u);  // two edge vertices per point
    EXPECT_EQ(g.meshes.indices.size(), 12u);  // two triangles per span
    for (const auto& v : g.meshes.vertices) EXPECT_NEAR(std::abs(v.position.y), 0.25f, 1e-5f);

    line.enabled = false;
    EXPECT_TRUE(Build().meshes.vertices.empty());
}

TEST_F(Frames, TheCameraCentresItsPositionAndSpansItsLensSize) {
    const Engine::FrameGeometry g = Build();
    ASSERT_TRUE(g.hasCamera);
    const float halfW = 5.0f * 540.0f / 960.0f;
    struct Case {
        glm::vec3 world;
        glm::vec2 ndc;
    };
    for (const Case& c : {Case{{2, 1, 0}, {0, 0}}, Case{{2 + halfW, 6, 3}, {1, 1}},
                          Case{{2 - halfW, -4, -1}, {-1, -1}}}) {
        const glm::vec4 p = g.worldViewProj * glm::vec4(c.world, 1.0f);
        EXPECT_NEAR(p.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(p.y, c.ndc.y, 1e-4f);
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
    }
    // Nearer the camera is smaller depth.
    const float near = (g.worldViewProj * glm::vec4(0, 0, -2, 1)).z;
    const float far = (g.worldViewProj * glm::vec4(0, 0, 2, 1)).z;
    EXPECT_LT(near, far);
}

// A camera tagged "InsetCamera" draws the same world again into its part of the view through
// its own lens, with the lines meant for it alone; it never becomes the main camera.
TEST_F(Frames, AnInsetCameraSeesTheWorldThroughItsOwnLensWithItsOwnLines) {
    auto& line = SceneObject::Create("arc").AddComponent<Engine::LineRenderer>();
    line.insetOnly = true;
    line.SetPositions({{30.0f, 0.0f, 0.0f}, {31.0f, 0.0f, 0.0f}});
    Engine::FrameGeometry g = Build();
    EXPECT_FALSE(g.hasInset);
    EXPECT_TRUE(g.meshes.vertices.empty() && g.insetMeshes.vertices.empty())
        << "with no inset, its lines are drawn nowhere";

    SceneObject& eye = SceneObject::Create("InsetCamera");
    eye.tag = Engine::Camera::kInsetCameraTag;
    eye.transform.SetPosition({30.0f, 0.0f, -10.0f});
    auto& inset = eye.AddComponent<Engine::Camera>();
    inset.orthographicSize = 2.0f;
    inset.viewportRect = {0.5f, 0.6f, 0.5f, 0.25f};
    app.Frame();
    EXPECT_EQ(Engine::Camera::Main(), camera);
    g = Build();
    ASSERT_TRUE(g.hasInset);
    EXPECT_EQ(g.insetRect, glm::vec4(0.5f, 0.6f, 0.5f, 0.25f));
    EXPECT_TRUE(g.meshes.vertices.empty());
    EXPECT_EQ(g.insetMeshes.vertices.size(), 4u);
    // The inset's lens: its centre in the middle, 2 units up at its top edge.
    const glm::vec4 centre = g.insetViewProj * glm::vec4(30.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 top = g.insetViewProj * glm::vec4(30.0f, 2.0f, 0.0f, 1.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // The main camera gone, the inset is none either: it has nothing to be drawn over.
    camera->GetSceneObject().SetActive(false);
    app.Frame();
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
}

TEST_F(Frames, HiddenPanelsDrawNothingAndShadowsDrawUnderTheirGraphic) {
    Engine::Canvas& canvas = Engine::Canvas::Create("Canvas");
    const auto image = [&](SceneObject& parent, const char* name) -> SceneObject& {
        SceneObject& o = parent.CreateChild(name);
        auto& r = o.AddComponent<Engine::UiRect>();
        r.SetSizeDelta({100.0f, 50.0f});
        auto& img = o.AddComponent<Engine::Image>();
        img.sprite = {"test_red", {8, 8}, {4, 4}};
        return o;
    };
    SceneObject& plain = image(canvas.GetSceneObject(), "plain");
    SceneObject& shaded = image(canvas.GetSceneObject(), "shaded");
    shaded.AddComponent<Engine::Shadow>();
    SceneObject& panel = image(canvas.GetSceneObject(), "panel");
    image(panel, "onPanel");
    panel.AddComponent<Engine::UIElement>().Hide(false);
    (void)plain;
    app.Frame();
    Engine::FrameGeometry g = Build();
    ASSERT_EQ(g.uiUsed, 1u);
    // Two quads for the plain and the shaded image, one more for the shadow; the hidden
    // panel and what is on it add nothing.
    EXPECT_EQ(g.ui[0].vertices.size(), 12u);
    // The shadow comes first (under), in the shadow's colour; the sprite's texture
    // coordinates lie inside its atlas rectangle.
    const Engine::AtlasRect* red = atlas.Find("test_red");
    EXPECT_EQ(g.ui[0].vertices[4].color, Engine::PackColor({0.0f, 0.0f, 0.0f, 0.5f}));
    for (const Engine::TexVertex& v : g.ui[0].vertices) {
        EXPECT_GE(v.uv.x, red->uvMin.x);
        EXPECT_LE(v.uv.x, red->uvMax.x);
    }
    // Showing the panel animates it in: it draws from the first frame of the animation.
    panel.GetComponent<Engine::UIElement>()->Show();
    app.Frame();
    EXPECT_EQ(Build().ui[0].vertices.size(), 20u);
}

TEST_F(Frames, AnUnchangedSceneBuildsIntoLastFramesStorage) {
    for (int i = 0; i < 5; ++i)
        SceneObject::Create("ball").AddComponent<Engine::MeshRenderer>(Engine::Primitive::Capsule,
                                                                       glm::vec4(1.0f));
    Engine::FrameGeometry g;
    Engine::FrameBuilder builder(atlas, glyphs);
    builder.Build({540.0f, 960.0f}, g);
    const auto* vertices = g.meshes.vertices.data();
    const auto* indices = g.meshes.indices.data();
    const std::size_t count = g.meshes.vertices.size();
    app.Frame();
    builder.Build({540.0f, 960.0f}, g);
    EXPECT_EQ(g.meshes.vertices.size(), count);
    EXPECT_EQ(g.meshes.vertices.data(), vertices);
    EXPECT_EQ(g.meshes.indices.data(), indices);
}

}  // namespace

namespace {

// The frame's soft dots go over everything at their place (GUI pixels, y down, drawn into
// the screen's pixels, y up), whatever the renderer's input; a new drawing pass starts empty.
TEST_F(Frames, SoftDotsAreDrawnOverEverythingUntilTheNextDrawingPass) {
    Engine::FrameGeometry g;
    Engine::FrameBuilder builder(atlas, glyphs);
    app.Frame();
    const float height = static_cast<float>(Engine::Input::ScreenSize().y);
    Engine::ScreenDraw::BeginFrame();
    Engine::ScreenDraw::DrawSoftDot({100.0f, height - 200.0f}, 5.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    Engine::ScreenDraw::DrawSoftDot({50.0f, 50.0f}, 0.0f, glm::vec4(1.0f));  // no size: nothing
    builder.Build({540.0f, 960.0f}, g);
    ASSERT_EQ(g.overlay.vertices.size(), 4u);
    glm::vec2 centre(0.0f);
    for (const Engine::TexVertex& v : g.overlay.vertices) centre += glm::vec2(v.position);
    centre /= 4.0f;
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_NEAR(g.overlay.vertices[2].position.x - g.overlay.vertices[0].position.x, 10.0f,
                1e-3f);
    Engine::ScreenDraw::BeginFrame();
    builder.Build({540.0f, 960.0f}, g);
    EXPECT_TRUE(g.overlay.Empty());
}

}  // namespace

namespace {

// A clip moves the animator's model and what is below it, nothing else: a cheering unit
// jumps, its hit point bar beside it stays put.
TEST_F(Frames, ClipsMoveTheModelAndNotItsNeighbours) {
    SceneObject& unit = SceneObject::Create("unit");
    unit.transform.SetPosition({1.0f, 2.0f, 0.0f});
    SceneObject& model = unit.CreateChild("mesh");
    model.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, glm::vec4(1.0f));
    SceneObject& bar = unit.CreateChild("hpBar");
    bar.transform.SetLocalPosition({0.6f, 0.0f, 0.0f});
    bar.AddComponent<Engine::MeshRenderer>(Engine::Primitive::Sphere, glm::vec4(1.0f));
    auto& anim = unit.AddComponent<Engine::Animator>();
    anim.model = &model;
    constexpr std::int32_t kWin = Engine::Animator::ParameterId("Win");
    anim.clips = {{Engine::ClipMotion::Win, kWin, 1.0f, true}};
    anim.SetFloat("Blend", 1.0f);  // the waving cheer: no turn at the top of its jump
    app.Frame();
    anim.SetTrigger(kWin);
    app.RunFrames(28);  // 0.45 s into the cheer: the top of the first jump
    ASSERT_EQ(anim.CurrentMotion(), Engine::ClipMotion::Win);

    const Engine::FrameGeometry g = Build();
    const std::size_t n = SphereVertices();
    ASSERT_EQ(g.meshes.vertices.size(), 2 * n);
    const auto centre = [&](std::size_t first) {  // of the bounding box
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = first; i < first + n; ++i) {
            lo = glm::min(lo, g.meshes.vertices[i].position);
            hi = glm::max(hi, g.meshes.vertices[i].position);
        }
        return (lo + hi) * 0.5f;
    };
    const glm::vec3 modelAt = centre(0), barAt = centre(n);
    EXPECT_NEAR(modelAt.x, 1.0f, 0.02f);
    EXPECT_NEAR(modelAt.y, 2.35f, 0.02f) << "the model is at the top of its jump";
    EXPECT_NEAR(barAt.x, 1.6f, 1e-4f);
    EXPECT_NEAR(barAt.y, 2.0f, 1e-4f) << "the bar does not jump";
}

}  // namespace

namespace {

TEST_F(Frames, AnImageOfAnUnknownSpriteIsPlainAndNamedOnceInTheLog) {
    Engine::LogCapture log;
    Engine::Canvas& canvas = Engine::Canvas::Create("Canvas");
    SceneObject& o = canvas.GetSceneObject().CreateChild("Badge");
    o.AddComponent<Engine::UiRect>().SetSizeDelta({50.0f, 50.0f});
    o.AddComponent<Engine::Image>().sprite = {"no_such_picture", {8, 8}, {4, 4}};
    app.Frame();
    Engine::FrameGeometry g;
    Engine::FrameBuilder builder(atlas, glyphs);
    builder.Build({540.0f, 960.0f}, g);
    builder.Build({540.0f, 960.0f}, g);
    ASSERT_EQ(g.ui[0].vertices.size(), 4u);
    for (const Engine::TexVertex& v : g.ui[0].vertices) EXPECT_EQ(v.uv, atlas.WhiteUv());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "image \"Badge\": no sprite named \"no_such_picture\"; it is drawn in "
                        "its plain colour"),
              1u);
}

}  // namespace

namespace {

// Immediate screen drawing lands over the UI in screen pixels (GUI y runs down), one run per
// texture change.
TEST_F(Frames, ScreenDrawingQuadsAreFlippedIntoScreenPixelsAndRunByTexture) {
    auto a = std::make_shared<const Engine::GuiTexture>(2, 2);
    auto b = std::make_shared<const Engine::GuiTexture>(2, 2);
    Engine::ScreenDraw::BeginFrame();
    Engine::ScreenDraw::DrawTexture({10.0f, 20.0f, 30.0f, 40.0f}, a);
    Engine::ScreenDraw::DrawTexture({0.0f, 0.0f, 5.0f, 5.0f}, a);
    Engine::ScreenDraw::SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Engine::ScreenDraw::DrawTexture({0.0f, 0.0f, 5.0f, 5.0f}, b);
    const Engine::FrameGeometry g = Build();
    Engine::ScreenDraw::BeginFrame();
    ASSERT_EQ(g.guiRuns.size(), 2u);
    EXPECT_EQ(g.guiRuns[0].texture, a.get());
    EXPECT_EQ(g.guiRuns[0].indexCount, 12u);
    EXPECT_EQ(g.guiRuns[1].firstIndex, 12u);
    ASSERT_EQ(g.gui.vertices.size(), 12u);
    // The first quad's top-left corner: GUI (10, 20) is screen (10, 960 - 20).
    EXPECT_EQ(g.gui.vertices[0].position, glm::vec3(10.0f, 940.0f, 0.0f));
    EXPECT_EQ(g.gui.vertices[2].position, glm::vec3(40.0f, 900.0f, 0.0f));
    EXPECT_EQ(g.gui.vertices[8].color, Engine::PackColor({1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
