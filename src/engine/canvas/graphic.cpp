/*
 * Builds a graphic's mesh on demand and tests touches against it. Mesh rebuilds through
 * PopulateMesh when VerticesDirty reports a change, then remembers the rectangle and colour it
 * built from for the next comparison.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"

namespace Engine {

UiRect* Graphic::GetRect() const {
    return GetSceneObject().GetComponent<UiRect>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::RootOf(GetSceneObject());
}

bool Graphic::VerticesDirty() const {
    if (dirty_ || color != builtColor_) return true;
    const UiRect* r = GetRect();
    // Without a UiRect only the flag and the colour can call for a rebuild.
    return r && r->LocalRect() != builtRect_;
}

const UiMesh& Graphic::Mesh() {
    if (VerticesDirty()) {
        const UiRect* r = GetRect();
        builtRect_ = r ? r->LocalRect() : Rect{};
        builtColor_ = color;
        mesh_.Clear();
        PopulateMesh(mesh_);
        dirty_ = false;
    }
    return mesh_;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const UiRect* r = GetRect();
    const Rect a = r ? r->LocalRect() : Rect{};
    // Texture coordinates run from 0 at the bottom to 1 at the top. A rectangle at (-50, -20)
    // sized 100 × 40 has v0 at (-50, -20) and v2 at (50, 20).
    const auto v0 = mesh.AddVertex({a.x, a.y, 0.0f}, color, {0.0f, 0.0f});
    const auto v1 = mesh.AddVertex({a.x, a.y + a.height, 0.0f}, color, {0.0f, 1.0f});
    const auto v2 = mesh.AddVertex({a.x + a.width, a.y + a.height, 0.0f}, color, {1.0f, 1.0f});
    const auto v3 = mesh.AddVertex({a.x + a.width, a.y, 0.0f}, color, {1.0f, 0.0f});
    mesh.AddTriangle(v0, v1, v2);
    mesh.AddTriangle(v2, v3, v0);
}

bool Graphic::Raycast(const glm::vec2& screen) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const UiRect* r = GetRect();
    // The filter runs last, since overrides may count on the point being inside the rectangle.
    return r && r->ContainsScreenPoint(screen) && IsRaycastLocationValid(screen);
}

}  // namespace Engine
