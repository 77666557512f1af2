// The game's view — a window wider than 9:16 whole, a taller one a 9:16 view letterboxed — and
// where a window point lands in it, on ordinary and high-DPI screens alike.

#include "engine/render/viewport.h"

#include <gtest/gtest.h>

namespace {

TEST(Viewport, AWindowPointLandsInTheViewsPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        glm::ivec2 window, drawable;
        glm::vec2 point;
        glm::ivec2 viewSize;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"9:16 exactly", {540, 960}, {540, 960}, {0, 0}, {540, 960}, {0, 960}},
        {"wider: all of it", {800, 900}, {800, 900}, {10, 880}, {800, 900}, {10, 20}},
        {"landscape 16:9", {1280, 720}, {1280, 720}, {1270, 0}, {1280, 720}, {1270, 720}},
        {"bars above and below", {540, 1200}, {540, 1200}, {0, 1200 - 120}, {540, 960}, {0, 0}},
        // Twice the pixels of the window's points: a point covers two pixels each way.
        {"high DPI", {270, 600}, {540, 1200}, {5, 600 - 60}, {540, 960}, {10, 0}},
        {"on a bar: outside", {540, 1200}, {540, 1200}, {0, 1200}, {540, 960}, {0, -120}},
        {"no window size yet", {0, 0}, {540, 960}, {10, 10}, {540, 960}, {10, 950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::Viewport view = Engine::GameViewport(c.drawable);
        EXPECT_EQ(view.size, c.viewSize);
        const glm::vec2 at = Engine::WindowPointToViewPixels(view, c.window, c.drawable, c.point);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    }
}

}  // namespace
