#pragma once
// EventSystem: takes touches from the touch service (finger down and up; the mouse's left
// button is finger 0) and turns them into button clicks, so a click happens exactly as a
// player makes one: through screen coordinates.
//
// Each finger is hit-tested where it goes down and where it comes up. The hit is the topmost
// graphic under the point that takes touches (graphic.h) and is on no hidden UIElement, over
// every root canvas (canvas.h for the order). A button is clicked when the same button was
// hit at the finger's down and at its up and it is clickable at the up; a finger that slides
// off and back before lifting still clicks. One event system dispatches: the first enabled;
// others in the scene stay idle.

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/devices/touch_input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {

class Button;
class Graphic;

class EventSystem : public Cloneable<EventSystem>, public ITouchHandler {
public:
    static EventSystem* Current();

    // The topmost graphic taking a touch at a screen point, or nullptr.
    static Graphic* RaycastTopmost(const glm::vec2& screen);
    // The button a touch at this point would go to, clickable or not, or nullptr.
    static Button* ButtonAt(const glm::vec2& screen);
    // Whether a touch here lands on the UI (game input can leave such touches alone).
    static bool IsPointerOverUi(const glm::vec2& screen) { return RaycastTopmost(screen); }

    // The same steps as a finger's, for pointers of any source.
    void PointerDown(int pointerId, const glm::vec2& screen);
    void PointerUp(int pointerId, const glm::vec2& screen);

    void OnEnable() override;
    void OnDisable() override;
    void OnFingerDown(const Finger& finger) override;
    void OnFingerUp(const Finger& finger) override;

private:
    std::vector<std::pair<int, Ref<Button>>> pressed_;  // by pointer id
};

}  // namespace Engine
