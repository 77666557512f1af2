/*
 * Turns pointer downs and ups into button clicks by hit-testing the enabled root canvases at both
 * ends. PointerDown stores the button hit in pressed_ under the pointer's id; PointerUp takes it
 * out and releases it if the same button is hit again. Finger events feed the same two methods.
 * OnEnable joins the enabled list and subscribes to touches; OnDisable undoes both and ends the
 * presses still held.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/ui_element.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
std::vector<Ref<EventSystem>>& EnabledList() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// Depth first in hierarchy order, so a later hit lies on top of an earlier one. Hidden
// elements take their whole subtree out.
void TopmostIn(const SceneObject& o, const glm::vec2& screen, Graphic*& top) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components())
        if (auto* e = dynamic_cast<const UIElement*>(c.get()); e && !e->IsVisible()) return;
    for (const auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Raycast(screen)) top = g;
    for (const auto& child : o.Children()) TopmostIn(*child, screen, top);
}
}  // namespace

EventSystem* EventSystem::Current() {
    for (const Ref<EventSystem>& r : EnabledList())
        if (EventSystem* e = r.Get(); e && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

Graphic* EventSystem::RaycastTopmost(const glm::vec2& screen) {
    Graphic* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (const Ref<Canvas>& r : Canvas::Enabled()) {
        const Canvas* c = r.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        // Enabled order: a later canvas of the same sorting order is on top.
        if (bestCanvas && c->sortingOrder < bestCanvas->sortingOrder) continue;
        Graphic* top = nullptr;
        const SceneObject& root = c->GetSceneObject();
        // TopmostIn looks from the canvas object downwards, so anything hidden above it has to be
        // ruled out here.
        if (!UIElement::IsShownInHierarchy(root)) continue;
        TopmostIn(root, screen, top);
        // The best canvas changes only on a hit, so a high canvas with nothing under the point
        // does not block a lower one. With hits on canvases of order 0, 5, 5 and 2, in enabled
        // order, the second 5 wins and the 2 is skipped.
        if (top) {
            best = top;
            bestCanvas = c;
        }
    }
    return best;
}

Button* EventSystem::ButtonAt(const glm::vec2& screen) {
    Graphic* g = RaycastTopmost(screen);
    // The hit is often a caption or icon below the button's object, hence the search through the
    // parents. A topmost graphic that belongs to no button gives nullptr, even with a button
    // underneath it.
    return g ? g->GetSceneObject().GetComponentInParent<Button>() : nullptr;
}

void EventSystem::PointerDown(int pointerId, const glm::vec2& screen) {
    if (Current() != this) return;
    Button* b = ButtonAt(screen);
    auto it = std::find_if(pressed_.begin(), pressed_.end(),
                           [pointerId](const auto& p) { return p.first == pointerId; });
    // A second down with the same id and no up between them ends the earlier press without a
    // click, so pressed_ holds at most one entry per pointer.
    if (it != pressed_.end()) {
        if (Button* old = it->second.Get()) old->PressEnded();
        pressed_.erase(it);
    }
    if (!b || !b->IsClickable()) return;
    b->PressBegan();
    pressed_.emplace_back(pointerId, Ref<Button>(b));
}

void EventSystem::PointerUp(int pointerId, const glm::vec2& screen) {
    auto it = std::find_if(pressed_.begin(), pressed_.end(),
                           [pointerId](const auto& p) { return p.first == pointerId; });
    if (it == pressed_.end()) return;
    // The reference is copied and the entry erased before any button code runs, so no iterator
    // into pressed_ is held across those calls.
    Ref<Button> pressed = it->second;
    pressed_.erase(it);
    Button* b = pressed.Get();
    if (!b) return;
    b->PressEnded();
    // Unlike PointerDown, the check for the current system comes late: a system that lost its turn
    // during a press still ends the press, but does not click.
    if (Current() == this && ButtonAt(screen) == b) b->Release();
}

void EventSystem::OnEnable() {
    auto& list = EnabledList();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    list.emplace_back(this);
    TouchInput::Subscribe(*this);
}

void EventSystem::OnDisable() {
    TouchInput::Unsubscribe(*this);
    // Their ups will find no entry once the list is cleared, so the presses are ended here,
    // without a click.
    for (auto& [id, b] : pressed_)
        if (Button* button = b.Get()) button->PressEnded();
    pressed_.clear();
    std::erase_if(EnabledList(),
                  [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::OnFingerDown(const Finger& finger) {
    PointerDown(finger.index, finger.screenPosition);
}

void EventSystem::OnFingerUp(const Finger& finger) {
    PointerUp(finger.index, finger.screenPosition);
}

}  // namespace Engine
