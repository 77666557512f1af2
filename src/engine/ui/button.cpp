/*
 * Decides whether a button can click, and checks it again when a press completes, before invoking
 * onClick.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_element.h"

namespace Engine {

bool Button::IsClickable() const {
    return interactable && IsActiveAndEnabled() && UIElement::IsShownInHierarchy(GetSceneObject());
}

void Button::Release() {
    if (IsClickable()) onClick.Invoke();
}

}  // namespace Engine
