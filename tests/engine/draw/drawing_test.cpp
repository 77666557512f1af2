// The screen line drawer: where a line's band lands, which way it turns, and what each of the
// eight forms passes on to the main one.

#include "engine/draw/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>

#include "engine/draw/screen_draw.h"

using Engine::ScreenDraw;

namespace {

// A drawn line read back from its quad: the centre of its start and end edges, and its width.
struct Drawn {
    glm::vec2 from, to;
    float width;
    glm::vec4 tint;
};

Drawn Last() {
    const Engine::ScreenQuad& q = ScreenDraw::Quads().back();
    const auto c = q.Corners();
    return {(c[0] + c[3]) * 0.5f, (c[1] + c[2]) * 0.5f, glm::distance(c[0], c[3]), q.tint};
}

void ExpectNear(glm::vec2 a, glm::vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

class DrawingTest : public testing::Test {
protected:
    DrawingTest() { ScreenDraw::BeginFrame(); }
    ~DrawingTest() override { ScreenDraw::BeginFrame(); }
};

}  // namespace

TEST_F(DrawingTest, AHorizontalLineFillsItsBandCentredHalfAPixelBelowItsRow) {
    Drawing::DrawLine(glm::vec2{10, 10}, glm::vec2{110, 10}, glm::vec4{0, 1, 0, 1}, 3.0f);
    ASSERT_EQ(ScreenDraw::Quads().size(), 1u);
    const auto c = ScreenDraw::Quads()[0].Corners();
    ExpectNear(c[0], {10, 9});
    ExpectNear(c[1], {110, 9});
    ExpectNear(c[2], {110, 12});
    ExpectNear(c[3], {10, 12});
    EXPECT_NEAR((c[0].y + c[3].y) * 0.5f, 10.5f, 1e-4f);
    EXPECT_EQ(ScreenDraw::Quads()[0].texture, Drawing::LineTex());
    EXPECT_EQ(Drawing::LineTex()->Width(), 1);
    EXPECT_EQ(Drawing::LineTex()->Height(), 1);
}

TEST_F(DrawingTest, ALineRunsFromItsStartToItsEndWhicheverWayItPoints) {
    struct Case {
        const char* what;
        glm::vec2 a, b;
    };
    const Case cases[] = {
        {"down the screen", {100, 100}, {100, 300}},
        {"up the screen: turned the other way", {100, 300}, {100, 100}},
        {"up and right", {50, 400}, {350, 100}},
        {"down and left", {350, 100}, {50, 400}},
        {"leftward", {300, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing::DrawLine(c.a, c.b, glm::vec4(1), 4.0f);
        const Drawn d = Last();
        // Its axis is offset half a pixel across the line (the scaling pivot's quirk). Scaling
        // about a pivot hundreds of pixels out costs float matrices a few thousandths.
        ExpectNear(d.to - d.from, c.b - c.a, 0.02f);
        EXPECT_NEAR(glm::distance(d.from, c.a), 0.5f, 0.02f);
        EXPECT_NEAR(d.width, 4.0f, 1e-3f);
    }
}

TEST_F(DrawingTest, AZeroLengthLineDrawsNothingVisible) {
    Drawing::DrawLine(glm::vec2{40, 40}, glm::vec2{40, 40}, glm::vec4(1), 5.0f);
    const auto c = ScreenDraw::Quads().back().Corners();
    EXPECT_NEAR(glm::distance(c[0], c[1]), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(c[3], c[2]), 0.0f, 1e-5f);
}

TEST_F(DrawingTest, EveryFormEndsInTheMainOneWithItsDefaults) {
    const glm::vec4 content{0.1f, 0.2f, 0.3f, 1.0f};
    const glm::vec4 red{1, 0, 0, 1};
    ScreenDraw::SetContentColor(content);
    const Engine::Rect rect{20, 30, 200, 100};
    const glm::vec2 a{20, 30}, b{220, 130};
    struct Case {
        const char* what;
        std::function<void()> draw;
        glm::vec4 colour;
        float width;
    };
    const Case cases[] = {
        {"rect", [&] { Drawing::DrawLine(rect); }, content, 1},
        {"rect, colour", [&] { Drawing::DrawLine(rect, red); }, red, 1},
        {"rect, width", [&] { Drawing::DrawLine(rect, 6.0f); }, content, 6},
        {"rect, colour, width", [&] { Drawing::DrawLine(rect, red, 6.0f); }, red, 6},
        {"points", [&] { Drawing::DrawLine(a, b); }, content, 1},
        {"points, colour", [&] { Drawing::DrawLine(a, b, red); }, red, 1},
        {"points, width", [&] { Drawing::DrawLine(a, b, 6.0f); }, content, 6},
        {"points, colour, width", [&] { Drawing::DrawLine(a, b, red, 6.0f); }, red, 6},
    };
    const glm::mat4 before = ScreenDraw::Matrix();
    const glm::vec4 tint{0.5f, 0.5f, 0.5f, 0.5f};
    ScreenDraw::SetColor(tint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        const Drawn d = Last();
        ExpectNear(d.to - d.from, b - a);
        EXPECT_NEAR(d.width, c.width, 1e-3f);
        EXPECT_EQ(d.tint, c.colour);
        // The GUI's own state is as it was.
        EXPECT_EQ(ScreenDraw::Matrix(), before);
        EXPECT_EQ(ScreenDraw::Color(), tint);
    }
    EXPECT_EQ(ScreenDraw::Quads().size(), 8u);
}
