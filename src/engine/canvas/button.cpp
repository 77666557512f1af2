/*
 * Clickability is tested on release, not on press, so turning `interactable` off mid-touch stops
 * the click.
 */
#include "engine/canvas/button.h"

#include "engine/canvas/ui_element.h"
#include "engine/scene/scene_object.h"

namespace Engine {

bool Button::IsClickable() const {
    return interactable && IsActiveAndEnabled() && UIElement::IsShownInHierarchy(GetSceneObject());
}

void Button::Release() {
    if (IsClickable()) onClick.Invoke();
}

}  // namespace Engine
