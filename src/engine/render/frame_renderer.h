#pragma once
// FrameRenderer: draws one frame of everything live — the world through the main camera, then
// every canvas — into the current GL context. The platform that owns the window makes the
// context current, calls Render once per drawn frame and swaps; `shot` and F12 read the pixels
// back. One backend per file (gl_renderer.cpp); headless runs make none.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
};

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // The part of Init that needs no GL context (painting or reading back the pictures it
    // draws, the glyphs), on any one thread, while the window and its context are made; Init
    // does it when nothing did. False with `error` set as Init would say it.
    virtual bool Prepare(std::string& error) {
        (void)error;
        return true;
    }
    // Needs a current GL context; false with `error` set when the context cannot run it.
    virtual bool Init(std::string& error) = 0;
    // Draws into the default framebuffer of `drawable` pixels, the game's view (viewport.h) in it.
    virtual void Render(glm::ivec2 drawable) = 0;
    // The last frame's pixels, RGBA rows from the top; false when nothing was drawn yet.
    virtual bool ReadPixels(glm::ivec2 drawable, std::vector<std::uint8_t>& rgba) = 0;
    virtual FrameStats LastFrame() const = 0;
    // Waits until everything submitted so far is drawn (what a frame really costs, for
    // benchmarks; a window's swap waits by itself).
    virtual void Finish() = 0;
};

// The OpenGL 3.3 core (GLSL ES 3.00-compatible shaders) renderer.
std::unique_ptr<FrameRenderer> MakeGlRenderer();

}  // namespace Engine
