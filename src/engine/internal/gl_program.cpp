/*
 * Compiles a vertex and a fragment shader, each from a version line plus a body, then links them
 * into one program. A failure ends the build early: the caller gets 0 and a message holding the
 * driver's log, and the shaders or program made so far are deleted. All of it needs a current GL
 * context.
 */
#include "internal/gl_program.h"

#include <cstring>
#include <vector>

namespace Engine {

namespace {

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing NUL, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

GLuint Compile(GLenum stage, const std::string& version, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // GLSL accepts #version only ahead of other code, and the directive ends with its line, hence
    // the newline before the body.
    const std::string source = version + "\n" + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + Log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* ShaderVersionLine() {
    return GlContextIsDesktop() ? "#version 330 core" : "#version 300 es";
}

GLuint BuildGlProgram(const std::string& vertexVersion, const char* vertexBody,
                      const std::string& fragmentVersion, const char* fragmentBody,
                      std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexVersion, vertexBody, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentVersion, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion here; GL frees them along with the program,
    // which is then the one object left to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program does not link: " + Log(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Engine
