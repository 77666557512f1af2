#include "core/tutorial/guide_mask.h"

#include <glm/geometric.hpp>

#include "engine/canvas/ui_mesh.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"

namespace Corvane::Core::Runtime::Tutorial {

namespace {
// Where Play without a target parks the touchable area: away from every touch on screen.
constexpr glm::vec2 kParked{1000.0f, 1000.0f};

float DistanceSquared(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void GuideMask::Init() {
    camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    Self = Engine::Ref<GuideMask>(this);
}

void GuideMask::OnCreate() {
    Init();
}

void GuideMask::Play(Engine::UiRect* target) {
    GetSceneObject().SetActive(true);
    Engine::UiRect* area = _targetArea.Get();
    if (!target) {
        _target = nullptr;
        if (area) area->SetAnchoredPosition(kParked);
        return;  // the hole closes at the next refresh
    }
    if (!area) return;  // nothing to cut the hole with: the mask stays whole
    area->SetAnchorMax(target->AnchorMax());
    area->SetAnchorMin(target->AnchorMin());
    area->SetAnchoredPosition(target->AnchoredPosition());
    area->SetAnchoredPosition3D(target->AnchoredPosition3D());
    area->SetOffsetMax(target->OffsetMax());
    area->SetOffsetMin(target->OffsetMin());
    area->SetPivot(target->Pivot());
    const glm::vec3 world = target->WorldPosition();
    area->SetWorldPosition({world.x, world.y, 0.0f});
    area->SetSizeDelta(target->SizeDelta());

    area->ForceUpdate();
    _target = _targetArea;
    area->ForceUpdate();
    RefreshView();
}

void GuideMask::Close() {
    GetSceneObject().SetActive(false);
}

void GuideMask::OnLateUpdate() {
    RefreshView();
}

void GuideMask::RefreshView() {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    const Engine::UiRect* own = GetRect();
    // Only the target's own flag counts: a target under an inactive parent keeps its hole.
    if (Engine::UiRect* target = _target.Get();
        target && own && target->GetSceneObject().ActiveSelf()) {
        const Engine::Rect bounds = target->BoundsIn(*own);
        min = bounds.Min();
        max = bounds.Max();
    }
    if (DistanceSquared(min, _targetMin) >= 1e-10f || DistanceSquared(max, _targetMax) >= 1e-10f) {
        _targetMin = min;
        _targetMax = max;
        SetVerticesDirty();
    }
}

bool GuideMask::IsRaycastLocationValid(const glm::vec2& screen) const {
    // Touches pass only where the eye sees a hole. With no target the parked area may still
    // reach onto the screen (its anchors are the earlier target's), and a deactivated area has
    // closed the hole: either way the overlay catches the touch.
    const Engine::UiRect* hole = _target.Get();
    const bool open = hole && hole->GetSceneObject().ActiveSelf();
    return !(open && hole->ContainsScreenPoint(screen));
}

void GuideMask::PopulateMesh(Engine::UiMesh& mesh) const {
    const Engine::UiRect* own = GetRect();
    const glm::vec2 size = own ? own->Size() : glm::vec2(0.0f);
    const float w = size.x * 0.5f;
    const float h = size.y * 0.5f;
    const glm::vec2 uv{0.0f};
    const glm::vec3 corners[8] = {
        {-w, -h, 0.0f},
        {_targetMin.x, _targetMin.y, 0.0f},
        {_targetMax.x, _targetMin.y, 0.0f},
        {w, -h, 0.0f},
        {_targetMax.x, _targetMax.y, 0.0f},
        {w, h, 0.0f},
        {_targetMin.x, _targetMax.y, 0.0f},
        {-w, h, 0.0f},
    };
    for (const glm::vec3& v : corners) mesh.AddVertex(v, color, uv);
    // Four trapezoids between the outer edge and the hole's edges.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
    mesh.AddTriangle(3, 2, 4);
    mesh.AddTriangle(4, 5, 3);
    mesh.AddTriangle(6, 7, 5);
    mesh.AddTriangle(5, 4, 6);
    mesh.AddTriangle(7, 6, 1);
    mesh.AddTriangle(1, 0, 7);
}

}  // namespace Corvane::Core::Runtime::Tutorial
