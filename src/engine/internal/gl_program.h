#pragma once
// GL shader programs of the renderer. Shader bodies are written once in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00; only the #version line differs. A program counts as built
// only once it links: a wrong #version can compile "successfully" and fail at link alone.

#include <memory>
#include <string>

#include "engine/internal/engine_only.h"
#include "engine/internal/gl_api.h"
#include "engine/render/frame_renderer.h"

namespace Engine {

// "#version 330 core" on desktop GL, "#version 300 es" on a GLES context.
const char* ShaderVersionLine();

// The linked program, or 0 with `error` naming the stage and the driver's log.
GLuint BuildGlProgram(const std::string& vertexVersion, const char* vertexBody,
                      const std::string& fragmentVersion, const char* fragmentBody,
                      std::string& error);

// The GL renderer with its shaders' #version lines forced (tests of the failure path).
std::unique_ptr<FrameRenderer> MakeGlRendererWithVersions(std::string vertexVersion,
                                                          std::string fragmentVersion);

}  // namespace Engine
