/*
 * Computes UI rectangles from anchors, pivot and size, and writes the result into each transform's
 * local position. Setters store a value and call Changed, which lays out the ancestors and then
 * the subtree. Queries that need world space first lay out the chain from the root, so even const
 * calls can move transforms. Sizes are worked out afresh by walking up the parents until a root
 * canvas or an object without a UiRect ends the chain.
 */
#include "engine/canvas/ui_rect.h"

#include <cmath>
#include <limits>

#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Looks at the direct parent object only; a parent without a UiRect gives null, which the layout
// treats as a zero-size rectangle at the origin.
UiRect* UiRect::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parentRect_.On(*parent) : nullptr;
}

Canvas* UiRect::DrivingCanvas() const {
    Canvas* c = canvas_.On(GetSceneObject());
    return c && c->IsRootCanvas() ? c : nullptr;
}

// The anchors' span cancels out of this sum, so the parent's size is not needed. A size delta of
// 100 with pivot 0.5 and position 0 gives -50.
glm::vec2 UiRect::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 UiRect::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void UiRect::SetAnchorMin(const glm::vec2& v) {
    anchorMin_ = v;
    Changed();
}
void UiRect::SetAnchorMax(const glm::vec2& v) {
    anchorMax_ = v;
    Changed();
}
void UiRect::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void UiRect::SetPivot(const glm::vec2& v) {
    pivot_ = v;
    Changed();
}
void UiRect::SetAnchoredPosition(const glm::vec2& v) {
    anchoredPosition_.x = v.x;
    anchoredPosition_.y = v.y;
    Changed();
}
void UiRect::SetAnchoredPosition3D(const glm::vec3& v) {
    anchoredPosition_ = v;
    Changed();
}
void UiRect::SetSizeDelta(const glm::vec2& v) {
    sizeDelta_ = v;
    Changed();
}

// Moving one corner keeps the other where it is: the size takes the difference and the pivot
// moves by its share of it.
void UiRect::SetOffsetMin(const glm::vec2& v) {
    // With pivot 0.5, position 0 and size delta 100, the offsets are -50 and 50. Setting the
    // minimum to -70 makes d -20, the size delta 120 and the position -10, which leaves the
    // maximum at 50.
    const glm::vec2 d = v - OffsetMin();
    sizeDelta_ -= d;
    anchoredPosition_.x += d.x * (1.0f - pivot_.x);
    anchoredPosition_.y += d.y * (1.0f - pivot_.y);
    Changed();
}
void UiRect::SetOffsetMax(const glm::vec2& v) {
    const glm::vec2 d = v - OffsetMax();
    sizeDelta_ += d;
    anchoredPosition_.x += d.x * pivot_.x;
    anchoredPosition_.y += d.y * pivot_.y;
    Changed();
}

Rect UiRect::LocalRect() const {
    // A root canvas dictates the size and is centred on its origin; the anchors, pivot and size
    // delta stored here are ignored.
    if (Canvas* c = DrivingCanvas()) {
        const glm::vec2 size = c->Size();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    glm::vec2 parentSize{0.0f};
    if (UiRect* p = ParentRect()) parentSize = p->LocalRect().Size();
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give a width of 380, starting
    // at -190 for pivot 0.5.
    const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void UiRect::LayoutSelf() const {
    Transform& t = GetTransform();
    if (Canvas* c = DrivingCanvas()) {
        c->PlaceRoot(t);
        return;
    }
    Rect parent{};
    if (UiRect* p = ParentRect()) parent = p->LocalRect();
    // In a parent spanning -200 to 200, anchors 0 and 0.5 with pivot 0.5 put the anchor point at
    // -200 + 400 * 0.25 = -100.
    const glm::vec2 anchor =
        parent.Min() + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const glm::vec3 local{anchor.x + anchoredPosition_.x, anchor.y + anchoredPosition_.y,
                          anchoredPosition_.z};
    // Queries repeat this layout often, so a position that has not changed is not written again.
    if (t.LocalPosition() != local) t.SetLocalPosition(local);
}

void UiRect::LayoutFromRoot() const {
    if (UiRect* p = ParentRect()) p->LayoutFromRoot();
    LayoutSelf();
}

void UiRect::LayoutSubtree() const {
    LayoutSelf();
    // Rectangles below one that has none are laid out in a zero-size parent: nothing here
    // moves them, so the walk stops there.
    for (const auto& child : GetSceneObject().Children())
        if (UiRect* r = child->GetComponent<UiRect>()) r->LayoutSubtree();
}

void UiRect::Changed() {
    if (UiRect* p = ParentRect()) p->LayoutFromRoot();
    LayoutSubtree();
}

void UiRect::ForceUpdate() {
    Changed();
}

void UiRect::OnCreate() {
    Changed();
}

glm::vec3 UiRect::WorldPosition() const {
    LayoutFromRoot();
    return GetTransform().Position();
}

void UiRect::SetWorldPosition(const glm::vec3& world) {
    // The difference taken below is right only if the ancestors and the current local position are
    // up to date.
    LayoutFromRoot();
    if (DrivingCanvas()) return;  // the canvas places itself
    const Transform* parent = GetTransform().Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The anchored position is the local position less the anchor point.
    const glm::vec3 now = GetTransform().LocalPosition();
    // Shifting by the difference avoids working out the anchor point again. At local 40 with
    // anchored position 10, a target of local 55 adds 15 and gives 25. Depth shifts the same way.
    anchoredPosition_ += local - now;
    Changed();
}

std::array<glm::vec3, 4> UiRect::WorldCorners() const {
    LayoutFromRoot();
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

// Averages the corners, so the result is the rectangle's middle even when the pivot is off centre
// or the rectangle is rotated.
glm::vec2 UiRect::ScreenCenter() const {
    const auto c = WorldCorners();
    const glm::vec3 sum = c[0] + c[1] + c[2] + c[3];
    return {sum.x * 0.25f, sum.y * 0.25f};
}

Rect UiRect::BoundsIn(const UiRect& space) const {
    const auto corners = WorldCorners();
    // The other rectangle may be on another branch, which laying out this one's ancestors would
    // not bring up to date.
    space.LayoutFromRoot();
    const Transform& t = space.GetTransform();
    glm::vec2 lo{std::numeric_limits<float>::max()};
    glm::vec2 hi{std::numeric_limits<float>::lowest()};
    // Taking the extremes of the four corners gives the enclosing box when the two rectangles are
    // rotated against each other.
    for (const glm::vec3& w : corners) {
        const glm::vec3 p = t.InverseTransformPoint(w);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

bool UiRect::ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const {
    LayoutFromRoot();
    const Transform& t = GetTransform();
    // The screen looks along +z: meet the rectangle's plane on the ray through the point.
    const glm::vec3 origin{screen.x, screen.y, 0.0f};
    const glm::vec3 normal = t.Forward();
    // An edge-on plane has a normal with almost no z, and the division below would blow up.
    if (std::abs(normal.z) < 1e-6f) return false;
    const float along = glm::dot(t.Position() - origin, normal) / normal.z;
    const glm::vec3 hit = origin + glm::vec3(0.0f, 0.0f, along);
    const glm::vec3 p = t.InverseTransformPoint(hit);
    // On failure the caller's point is left untouched, so it may be read only after a true result.
    if (!Finite(p)) return false;
    local = glm::vec2(p);
    return true;
}

bool UiRect::ContainsScreenPoint(const glm::vec2& screen) const {
    glm::vec2 local;
    return ScreenPointToLocal(screen, local) && LocalRect().Contains(local);
}

}  // namespace Engine
