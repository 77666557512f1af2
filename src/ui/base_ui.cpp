/*
 * Shows and hides a panel through the UIElement in uiElement, which OnCreate looks up on the same
 * object when unset; without one the panel counts as hidden, and Show and Hide do nothing.
 */
#include "ui/base_ui.h"

#include "engine/canvas/ui_element.h"
#include "engine/routine/waits.h"
#include "engine/scene/scene_object.h"

Engine::UIElement* BaseUI::UiElement() const {
    return uiElement.Get();
}

bool BaseUI::IsVisible() const {
    return uiElement && uiElement->IsVisible();
}

void BaseUI::Show() {
    if (uiElement) uiElement->Show(true);
}

void BaseUI::Hide() {
    if (uiElement) uiElement->Hide(true);
}

Engine::Routine BaseUI::WaitToShow(float waitTime) {
    const Engine::WaitForSeconds wait(waitTime);
    co_await wait;
    Show();
}

void BaseUI::OnEdited() {
    uiElement = GetSceneObject().GetComponent<Engine::UIElement>();
}

void BaseUI::OnCreate() {
    // A panel made in code rather than edited still finds its element.
    if (!uiElement) OnEdited();
}
