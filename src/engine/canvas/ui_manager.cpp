/*
 * Keeps a queue of hidden copies of one background panel in a single shared state. Preparing fills
 * the queue, taking removes from its front or makes a fresh copy, and returning hides a panel and
 * appends it.
 */
#include "engine/canvas/ui_manager.h"

#include <algorithm>
#include <deque>

#include "engine/canvas/ui_element.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
struct BackgroundState {
    Ref<UIElement> background;
    Ref<SceneObject> parent;
    std::deque<Ref<UIElement>> queue;
};
BackgroundState& State() {
    static BackgroundState state;
    return state;
}

UIElement* MakeCopy() {
    BackgroundState& s = State();
    UIElement* source = s.background.Get();
    if (!source) return nullptr;
    SceneObject& copy = Instantiate(source->GetSceneObject(), s.parent.Get());
    UIElement* e = copy.GetComponent<UIElement>();
    if (e) e->Hide(false);
    return e;
}

// Runs before the queue is counted or taken from, so a destroyed copy is neither counted nor
// handed out as null.
void DropDead() {
    std::erase_if(State().queue, [](const Ref<UIElement>& r) { return !r; });
}
}  // namespace

void UiManager::PrepareBackgroundQueue(UIElement* background, SceneObject* parent, int count) {
    BackgroundState& s = State();
    s.background = Ref<UIElement>(background);
    s.parent = Ref<SceneObject>(parent);
    s.queue.clear();
    if (!background) return;
    for (int i = 0; i < count; ++i)
        if (UIElement* e = MakeCopy()) s.queue.emplace_back(e);
}

UIElement* UiManager::Background() {
    return State().background.Get();
}

SceneObject* UiManager::BackgroundParent() {
    return State().parent.Get();
}

std::size_t UiManager::BackgroundQueueCount() {
    DropDead();
    return State().queue.size();
}

UIElement* UiManager::TakeBackground() {
    DropDead();
    auto& q = State().queue;
    // A copy made here joins the queue only when returned, so the queue can outgrow its prepared
    // count: with 3 prepared, taking 4 and returning them leaves 4.
    if (q.empty()) return MakeCopy();
    UIElement* e = q.front().Get();
    q.pop_front();
    return e;
}

void UiManager::ReturnBackground(UIElement& background) {
    background.Hide(false);
    auto& q = State().queue;
    // Returning a panel twice must not queue it twice, or two callers would be given the same one.
    if (std::find(q.begin(), q.end(), Ref<UIElement>(background)) == q.end())
        q.emplace_back(background);
}

}  // namespace Engine
