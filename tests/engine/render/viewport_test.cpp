// The letterboxed 9:16 view and where a window point lands in it, on ordinary and high-DPI
// screens alike.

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
        {"bars left and right", {800, 900}, {800, 900}, {157, 880}, {506, 900}, {10, 20}},
        {"bars above and below", {540, 1200}, {540, 1200}, {0, 1200 - 120}, {540, 960}, {0, 0}},
        // Twice the pixels of the window's points: a point covers two pixels each way.
        {"high DPI", {400, 450}, {800, 900}, {78.5f, 440}, {506, 900}, {10, 20}},
        {"on a bar: outside", {800, 900}, {800, 900}, {0, 450}, {506, 900}, {-147, 450}},
        {"no window size yet", {0, 0}, {540, 960}, {10, 10}, {540, 960}, {10, 950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::Viewport view = Engine::LetterboxViewport(c.drawable);
        EXPECT_EQ(view.size, c.viewSize);
        const glm::vec2 at = Engine::WindowPointToViewPixels(view, c.window, c.drawable, c.point);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    }
}

}  // namespace
