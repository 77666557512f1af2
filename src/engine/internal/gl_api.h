#pragma once
// The OpenGL entry points the engine draws with: libepoxy's loader on the desktop, the
// browser's WebGL 2 (OpenGL ES 3.0) through emscripten's own headers in the web build, where
// there is nothing to load.

#include "engine/internal/engine_only.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

// Whether the current context is desktop OpenGL (else OpenGL ES, or WebGL 2 in a browser).
inline bool GlContextIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace Engine
