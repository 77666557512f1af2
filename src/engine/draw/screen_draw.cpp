/*
 * Holds the drawing state for the screen GUI: a current matrix, two colours and the lists of quads
 * and dots recorded so far. Callers change the matrix and tint, and DrawTexture copies both into
 * each quad, so later changes leave recorded quads alone. BeginFrame empties the lists and
 * restores the defaults.
 */
#include "engine/draw/screen_draw.h"

#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

struct State {
    glm::mat4 matrix{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 contentColor{1.0f};
    std::vector<ScreenQuad> quads;
    std::vector<ScreenDot> dots;
};

// Built on the first call and shared by every ScreenDraw function.
State& S() {
    static State state;
    return state;
}

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Read right to left: the pivot moves to the origin, op applies, the pivot moves back. Scaling by
// 2 about x = 10 takes 13 to 3, 6, then 16.
glm::mat4 AroundPivot(const glm::mat4& op, const glm::vec2& pivot) {
    const glm::mat4 to = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f));
    const glm::mat4 back = glm::translate(glm::mat4(1.0f), glm::vec3(-pivot, 0.0f));
    return to * op * back;
}

}  // namespace

// A size of zero or less becomes 1. The pixel count uses the clamped members, which are declared,
// and so initialised, before pixels_.
GuiTexture::GuiTexture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255),
      id_(NextTextureId()) {}

std::array<glm::vec2, 4> ScreenQuad::Corners() const {
    const glm::vec2 corners[4] = {{rect.x, rect.y},
                                  {rect.x + rect.width, rect.y},
                                  {rect.x + rect.width, rect.y + rect.height},
                                  {rect.x, rect.y + rect.height}};
    std::array<glm::vec2, 4> out{};
    // The w of 1 lets the matrix's translation take effect.
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(matrix * glm::vec4(corners[i], 0.0f, 1.0f));
    return out;
}

const glm::mat4& ScreenDraw::Matrix() {
    return S().matrix;
}
void ScreenDraw::SetMatrix(const glm::mat4& m) {
    S().matrix = m;
}
const glm::vec4& ScreenDraw::Color() {
    return S().color;
}
void ScreenDraw::SetColor(const glm::vec4& c) {
    S().color = c;
}
const glm::vec4& ScreenDraw::ContentColor() {
    return S().contentColor;
}
void ScreenDraw::SetContentColor(const glm::vec4& c) {
    S().contentColor = c;
}

void ScreenDraw::ScaleAroundPivot(const glm::vec2& scale, const glm::vec2& pivot) {
    const glm::mat4 op = glm::scale(glm::mat4(1.0f), glm::vec3(scale, 1.0f));
    // Multiplying on the left makes the new step act after those already in the matrix, so the
    // order of calls matters.
    S().matrix = AroundPivot(op, pivot) * S().matrix;
}

void ScreenDraw::RotateAroundPivot(float degrees, const glm::vec2& pivot) {
    // With y pointing down, the usual counter-clockwise rotation matrix turns clockwise on screen.
    const glm::mat4 op =
        glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    S().matrix = AroundPivot(op, pivot) * S().matrix;
}

void ScreenDraw::DrawTexture(const Rect& rect, std::shared_ptr<const GuiTexture> texture) {
    if (!texture) return;
    // The quad shares ownership of the texture, keeping it alive until the list is cleared.
    S().quads.push_back({S().matrix, rect, S().color, std::move(texture)});
}

// Refers to the live list: later draws add to it and BeginFrame empties it.
const std::vector<ScreenQuad>& ScreenDraw::Quads() {
    return S().quads;
}

void ScreenDraw::DrawSoftDot(const glm::vec2& centre, float half, const glm::vec4& color) {
    if (half <= 0.0f) return;
    S().dots.push_back({centre, half, color});
}

const std::vector<ScreenDot>& ScreenDraw::Dots() {
    return S().dots;
}

void ScreenDraw::BeginFrame() {
    State& s = S();
    s.quads.clear();  // keeps its storage: a steady overlay allocates nothing per frame
    s.dots.clear();
    s.matrix = glm::mat4(1.0f);
    s.color = glm::vec4(1.0f);
    s.contentColor = glm::vec4(1.0f);
}

}  // namespace Engine
