// The GL renderer on a real (offscreen) context: shaders that fail to link are reported, not
// crashed on, and the 9:16 view is letterboxed in any drawable.

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite_pictures.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "internal/gl_program.h"

namespace {

std::unique_ptr<Engine::OffscreenGlContext> Context(glm::ivec2 size) {
    std::string error;
    auto gl = Engine::OffscreenGlContext::Create(size, error);
    EXPECT_TRUE(gl) << error;
    return gl;
}

TEST(GlRenderer, ShaderThatDoesNotLinkIsAnErrorAndDrawsNothing) {
    auto gl = Context({64, 64});
    ASSERT_TRUE(gl);
    // Each stage compiles on its own; only the link sees the two versions disagree.
    auto renderer = Engine::MakeGlRendererWithVersions("#version 330 core", "#version 300 es");
    std::string error;
    EXPECT_FALSE(renderer->Init(error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    renderer->Render({64, 64});
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(renderer->ReadPixels({64, 64}, pixels));
    EXPECT_EQ(renderer->LastFrame().drawCalls, 0u);

    error.clear();
    EXPECT_EQ(Engine::BuildGlProgram(Engine::ShaderVersionLine(), "void main() { nonsense; }",
                                     Engine::ShaderVersionLine(), "void main() {}", error),
              0u);
    EXPECT_NE(error.find("vertex shader does not compile"), std::string::npos) << error;
}

// The same shader bodies build as GLSL ES 3.00 (Mesa's desktop contexts take ES shaders): only
// the #version line stands between the desktop and a GLES port.
TEST(GlRenderer, ShadersAreGlslEs300Compatible) {
    auto gl = Context({64, 64});
    ASSERT_TRUE(gl);
    auto renderer = Engine::MakeGlRendererWithVersions("#version 300 es", "#version 300 es");
    std::string error;
    EXPECT_TRUE(renderer->Init(error)) << error;
}

TEST(GlRenderer, NothingToReadBeforeTheFirstFrame) {
    auto gl = Context({64, 64});
    ASSERT_TRUE(gl);
    auto renderer = Engine::MakeGlRenderer();
    std::string error;
    ASSERT_TRUE(renderer->Init(error)) << error;
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(renderer->ReadPixels({64, 64}, pixels));
}

// A full-screen red picture on the canvas: red exactly where the 9:16 view is, black bars
// beside or above and below it.
TEST(GlRenderer, TheViewFillsAWideDrawableAndIsLetterboxedInATallOne) {
    struct Case {
        glm::ivec2 drawable;
        glm::ivec2 viewOrigin, viewSize;  // from the bottom left
    };
    const Case cases[] = {
        {{800, 600}, {0, 0}, {800, 600}},    // wide: all of it
        {{300, 800}, {0, 133}, {300, 533}},  // tall: bars above and below
        {{360, 640}, {0, 0}, {360, 640}},    // exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawable.x) + "x" + std::to_string(c.drawable.y));
        auto gl = Context(c.drawable);
        ASSERT_TRUE(gl);
        ASSERT_EQ(gl->DrawableSize(), c.drawable);
        Engine::Application app(std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, c.viewSize));
        app.Frame();
        Engine::SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();
        Engine::Canvas& canvas = Engine::Canvas::Create("Canvas");
        Engine::SceneObject& fill = canvas.GetSceneObject().CreateChild("fill");
        auto& rect = fill.AddComponent<Engine::UiRect>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        fill.AddComponent<Engine::Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
        app.Frame();

        auto renderer = Engine::MakeGlRenderer();
        std::string error;
        ASSERT_TRUE(renderer->Init(error)) << error;
        renderer->Render(c.drawable);
        std::vector<std::uint8_t> px;
        ASSERT_TRUE(renderer->ReadPixels(c.drawable, px));
        ASSERT_EQ(px.size(), static_cast<std::size_t>(c.drawable.x * c.drawable.y * 4));
        int wrong = 0;
        for (int y = 0; y < c.drawable.y; ++y)
            for (int x = 0; x < c.drawable.x; ++x) {
                const int fromBottom = c.drawable.y - 1 - y;
                const bool inView = x >= c.viewOrigin.x && x < c.viewOrigin.x + c.viewSize.x &&
                                    fromBottom >= c.viewOrigin.y &&
                                    fromBottom < c.viewOrigin.y + c.viewSize.y;
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * c.drawable.x + x) * 4];
                const bool red = p[0] > 250 && p[1] < 5 && p[2] < 5;
                const bool black = p[0] < 5 && p[1] < 5 && p[2] < 5;
                wrong += (inView ? red : black) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(renderer->LastFrame().drawCalls, 1u) << "no backdrop in this scene: the UI only";
    }
}

}  // namespace

namespace {

// A picture registered after the renderer started (a scene built later) is drawn as itself.
TEST(GlRenderer, APictureRegisteredAfterStartIsDrawn) {
    auto gl = Context({90, 160});
    ASSERT_TRUE(gl);
    Engine::Application app(
        std::make_unique<Engine::HeadlessPlatform>(1.0 / 60.0, glm::ivec2{90, 160}));
    app.Frame();
    auto renderer = Engine::MakeGlRenderer();
    std::string error;
    ASSERT_TRUE(renderer->Init(error)) << error;

    Engine::SpritePicture green{{8, 8}, {}};
    for (int i = 0; i < 64; ++i) green.rgba.insert(green.rgba.end(), {0, 200, 0, 255});
    Engine::SpritePictures::Add("test_late_green", green);
    Engine::Canvas& canvas = Engine::Canvas::Create("Canvas");
    Engine::SceneObject& fill = canvas.GetSceneObject().CreateChild("fill");
    auto& rect = fill.AddComponent<Engine::UiRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    fill.AddComponent<Engine::Image>().sprite = {"test_late_green", {8, 8}, {4, 4}};
    app.Frame();
    renderer->Render({90, 160});
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels({90, 160}, px));
    const std::uint8_t* middle = &px[(80 * 90 + 45) * 4];
    EXPECT_LT(middle[0], 10);
    EXPECT_NEAR(middle[1], 200, 3);
    EXPECT_LT(middle[2], 10);
}

}  // namespace
