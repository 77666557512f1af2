#pragma once
// OffscreenGlContext: a hidden window with a current OpenGL 3.3 core context, on SDL's
// offscreen video driver (no X server needed; SDL_VIDEODRIVER picks another), for screenshots,
// the renderer's tests and its benchmark. One at a time; the real window is SdlPlatform's.

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine {

class OffscreenGlContext {
public:
    // nullptr with `error` set when no context can be had.
    static std::unique_ptr<OffscreenGlContext> Create(glm::ivec2 size, std::string& error);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    glm::ivec2 DrawableSize() const;
    void MakeCurrent();

private:
    OffscreenGlContext() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
