// Screen drawing: the GUI matrix operations compose as the screen line drawer relies on, quads
// record the state of their call, and the debug drawing pass starts each frame's list afresh.

#include "engine/draw/screen_draw.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"

using Engine::Rect;
using Engine::ScreenDraw;

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Draws one white pixel at (x, 0) in every debug pass.
class Marker : public Engine::Cloneable<Marker> {
public:
    float x = 0.0f;
    int passes = 0;
    void OnDrawDebug() override {
        ++passes;
        ScreenDraw::DrawTexture({x, 0.0f, 1.0f, 1.0f}, std::make_shared<Engine::GuiTexture>(1, 1));
    }
};

}  // namespace

TEST(ScreenDraw, LaterOperationsApplyAfterEarlierOnes) {
    ScreenDraw::BeginFrame();
    const auto texture = std::make_shared<const Engine::GuiTexture>(1, 1);
    // Scaled about (10, 10.5) first, then turned 90° about (10, 10): the unit square at
    // (10, 10) becomes a 100 × 3 band, stood on end pointing down the screen (y down).
    ScreenDraw::ScaleAroundPivot({100.0f, 3.0f}, {10.0f, 10.5f});
    ScreenDraw::RotateAroundPivot(90.0f, {10.0f, 10.0f});
    ScreenDraw::SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    ScreenDraw::DrawTexture({10.0f, 10.0f, 1.0f, 1.0f}, texture);

    ASSERT_EQ(ScreenDraw::Quads().size(), 1u);
    const Engine::ScreenQuad& q = ScreenDraw::Quads()[0];
    EXPECT_EQ(q.tint, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(q.texture, texture);
    const auto c = q.Corners();
    ExpectNear(c[0], {11.0f, 10.0f});   // top-left: 1 px above the line's axis, turned
    ExpectNear(c[1], {11.0f, 110.0f});  // top-right: 100 px along, now downward
    ExpectNear(c[2], {8.0f, 110.0f});
    ExpectNear(c[3], {8.0f, 10.0f});

    ScreenDraw::BeginFrame();
    EXPECT_TRUE(ScreenDraw::Quads().empty());
    EXPECT_EQ(ScreenDraw::Matrix(), glm::mat4(1.0f));
    EXPECT_EQ(ScreenDraw::Color(), glm::vec4(1.0f));
    EXPECT_EQ(ScreenDraw::ContentColor(), glm::vec4(1.0f));
}

TEST(ScreenDraw, ANewTextureIsOpaqueWhiteAndNoTextureDrawsNothing) {
    const Engine::GuiTexture t(2, 3);
    EXPECT_EQ(t.Pixels().size(), 2u * 3u * 4u);
    for (std::uint8_t b : t.Pixels()) EXPECT_EQ(b, 255);
    EXPECT_NE(t.Id(), Engine::GuiTexture(1, 1).Id());
    ScreenDraw::BeginFrame();
    ScreenDraw::DrawTexture({0, 0, 1, 1}, nullptr);
    EXPECT_TRUE(ScreenDraw::Quads().empty());
}

TEST(ScreenDraw, TheDebugPassRunsOnDrawnFramesAndStartsTheListAfresh) {
    Engine::Application app;  // headless
    Marker& marker = Engine::SceneObject::Create("Marker").AddComponent<Marker>();
    app.RunFrames(3);
    EXPECT_EQ(marker.passes, 0) << "a headless frame draws nothing";

    ScreenDraw::DrawTexture({500, 0, 1, 1}, std::make_shared<Engine::GuiTexture>(1, 1));
    ScreenDraw::SetColor({1, 0, 0, 1});
    app.DrawDebug();
    EXPECT_EQ(marker.passes, 1);
    ASSERT_EQ(ScreenDraw::Quads().size(), 1u) << "the earlier quad went with the new pass";
    EXPECT_EQ(ScreenDraw::Quads()[0].tint, glm::vec4(1.0f)) << "and so did the tint";

    marker.SetEnabled(false);
    app.DrawDebug();
    EXPECT_EQ(marker.passes, 1);
    EXPECT_TRUE(ScreenDraw::Quads().empty());
}
