/*
 * Turns a line between two points into one textured quad recorded through ScreenDraw. The
 * overloads fill in a missing colour or width, unpack a rect into two corners, and end in the last
 * one, which does the drawing. That one changes ScreenDraw's shared matrix and tint for a single
 * draw and then puts both back.
 */
#include "engine/draw/drawing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/draw/screen_draw.h"

using Engine::ScreenDraw;

namespace {
glm::vec2 From(const Engine::Rect& r) {
    return {r.x, r.y};
}
glm::vec2 To(const Engine::Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

// The unsigned angle between v and the x axis, in degrees; 0 for a vector too short to have one.
float AngleToXAxis(const glm::vec2& v) {
    const float length = glm::length(v);
    if (length < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float c = std::clamp(v.x / length, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}
}  // namespace

void Drawing::DrawLine(const Engine::Rect& rect) {
    DrawLine(From(rect), To(rect), ScreenDraw::ContentColor(), 1.0f);
}
void Drawing::DrawLine(const Engine::Rect& rect, const glm::vec4& color) {
    DrawLine(From(rect), To(rect), color, 1.0f);
}
void Drawing::DrawLine(const Engine::Rect& rect, float width) {
    DrawLine(From(rect), To(rect), ScreenDraw::ContentColor(), width);
}
void Drawing::DrawLine(const Engine::Rect& rect, const glm::vec4& color, float width) {
    DrawLine(From(rect), To(rect), color, width);
}
void Drawing::DrawLine(const glm::vec2& pointA, const glm::vec2& pointB) {
    DrawLine(pointA, pointB, ScreenDraw::ContentColor(), 1.0f);
}
void Drawing::DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, const glm::vec4& color) {
    DrawLine(pointA, pointB, color, 1.0f);
}
void Drawing::DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, float width) {
    DrawLine(pointA, pointB, ScreenDraw::ContentColor(), width);
}

void Drawing::DrawLine(const glm::vec2& pointA, const glm::vec2& pointB, const glm::vec4& color,
                       float width) {
    // A copy, since Matrix() returns a reference to the state changed below.
    const glm::mat4 matrix = ScreenDraw::Matrix();
    if (!lineTex) lineTex = std::make_shared<const Engine::GuiTexture>(1, 1);
    const glm::vec4 savedColor = ScreenDraw::Color();
    ScreenDraw::SetColor(color);

    // From (10, 10) to (10, 30) the angle is 90 and the length 20: the pixel stretches to x
    // 10..30, then turns down onto B.
    float angle = AngleToXAxis(pointB - pointA);
    const float length = glm::length(pointB - pointA);
    ScreenDraw::ScaleAroundPivot({length, width}, {pointA.x, pointA.y + 0.5f});
    // acos gives only 0..180, so a line going up the screen needs the sign flipped.
    if (pointA.y > pointB.y) angle = -angle;
    ScreenDraw::RotateAroundPivot(angle, pointA);
    ScreenDraw::DrawTexture({pointA.x, pointA.y, 1.0f, 1.0f}, lineTex);

    ScreenDraw::SetMatrix(matrix);
    ScreenDraw::SetColor(savedColor);
}
