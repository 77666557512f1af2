/*
 * Fits a canvas to the view it covers and keeps the list of enabled canvases. PixelRect gives the
 * view, ScaleFor turns it into one scale factor, and PlaceRoot writes both into a transform.
 * OnLateUpdate compares the view and scale with the pair last laid out and forces the UiRect to
 * update when either differs. OnEnable resets the remembered scale and joins the list, which
 * OnDisable leaves. List order matters to hit testing, where it settles equal sorting orders.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ui_rect.h"
#include "engine/devices/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"

namespace Engine {

namespace {
std::vector<Ref<Canvas>>& EnabledList() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

Canvas& Canvas::Create(std::string name, SceneObject* parent) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    o.AddComponent<UiRect>();
    return o.AddComponent<Canvas>();
}

const std::vector<Ref<Canvas>>& Canvas::Enabled() {
    return EnabledList();
}

// Walks to the top and lets each canvas found replace the last, so the outermost wins: for an
// object under canvas B under canvas A, the result is A.
Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

UiRect* Canvas::GetRect() const {
    return GetSceneObject().GetComponent<UiRect>();
}

Engine::Rect Canvas::PixelRect() const {
    if (const Camera* cam = Camera::Main()) return cam->PixelRect();
    const glm::vec2 screen = Input::ScreenSize();
    // A size of at least 1 × 1 keeps the logarithms and divisions below away from zero.
    return {0.0f, 0.0f, std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)};
}

float Canvas::ScaleFactor() const {
    return ScaleFor(PixelRect());
}

float Canvas::ScaleFor(const Engine::Rect& view) const {
    // Without a usable reference there is no ratio to take, so canvas units are pixels.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    ScaleMemo& memo = scaleMemo_;
    if (memo.valid && memo.view == view && memo.reference == referenceResolution &&
        memo.match == matchWidthOrHeight)
        return memo.scale;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(view.width / referenceResolution.x);
    const float byHeight = std::log2(view.height / referenceResolution.y);
    // Example: a 2160 × 1920 view against 1080 × 1920 gives byWidth 1 and byHeight 0; at match 0.5
    // the scale is 2^0.5, about 1.41. The memo keeps the unclamped match value, because that is
    // what the check above compares.
    memo = {true, view, referenceResolution, matchWidthOrHeight,
            std::exp2(byWidth + (byHeight - byWidth) * m)};
    return memo.scale;
}

glm::vec2 Canvas::Size() const {
    return PixelRect().Size() / ScaleFactor();
}

void Canvas::PlaceRoot(Transform& t) const {
    const Engine::Rect view = PixelRect();
    const float s = ScaleFactor();
    const glm::vec3 centre{view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0.0f};
    const glm::vec3 scale{s, s, 1.0f};
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void Canvas::OnCreate() {
    if (UiRect* r = GetRect()) {
        r->ForceUpdate();  // it may have been laid out as a plain rectangle before the canvas came
        return;
    }
    Log::Error("Canvas on \"" + GetSceneObject().name +
               "\" has no UiRect: add one to its object (Canvas::Create does)");
}

void Canvas::OnEnable() {
    auto& list = EnabledList();
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    list.emplace_back(this);
    laidOutScale_ = 0.0f;  // lay out afresh at the next late update
}

void Canvas::OnDisable() {
    std::erase_if(EnabledList(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::OnLateUpdate() {
    if (!IsRootCanvas()) return;
    const Engine::Rect view = PixelRect();
    const float scale = ScaleFor(view);
    // Exact comparison is enough here: an unchanged view and unchanged designer values give back
    // the memoised scale bit for bit.
    if (view == laidOutView_ && scale == laidOutScale_) return;
    laidOutView_ = view;
    laidOutScale_ = scale;
    if (UiRect* r = GetRect()) r->ForceUpdate();
}

}  // namespace Engine
