/*
 * Brings up an OpenGL context through SDL in stages: video subsystem, framebuffer attributes,
 * hidden window, context. Each stage records what it acquired in Impl, so a failed stage simply
 * returns, and the destructor, run on the half-built object, releases just what exists. Create
 * leaves the new context current on the calling thread; MakeCurrent takes it back after another
 * context was bound there.
 */
#include "engine/render/offscreen_gl_context.h"

#include <SDL.h>

#include <cstdlib>

namespace Engine {

struct OffscreenGlContext::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True only when Create started SDL video itself. If video was already running, the destructor
    // leaves it running for whoever started it.
    bool ownsVideo = false;
};

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(glm::ivec2 size,
                                                               std::string& error) {
    std::unique_ptr<OffscreenGlContext> out(new OffscreenGlContext());
    out->impl_ = std::make_unique<Impl>();
    Impl& im = *out->impl_;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Measured: the offscreen driver gives the same pixels as Mesa under Xvfb and needs no
        // display at all, and a hidden X window may own no pixels to read back. A caller that
        // chose a driver keeps it.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        im.ownsVideo = true;
    }
    // SDL applies these attributes while creating the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    im.window = SDL_CreateWindow("Rope Rumble", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!im.window) {
        // The message is copied before the return destroys `out`, because that cleanup makes
        // further SDL calls that could replace it.
        error = std::string("cannot open a hidden window: ") + SDL_GetError();
        return nullptr;
    }
    im.context = SDL_GL_CreateContext(im.window);
    if (!im.context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(im.window, im.context);
    return out;
}

OffscreenGlContext::~OffscreenGlContext() {
    if (!impl_) return;
    // Released in reverse order of creation, since the context belongs to the window and the
    // window to the video subsystem.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 OffscreenGlContext::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void OffscreenGlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

}  // namespace Engine
