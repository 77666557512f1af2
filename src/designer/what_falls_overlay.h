#pragma once
// WhatFallsOverlay: the designers' view of a formation's weak points. Pointing at a rope or a
// plank (the mouse, or a support chosen by a tool) outlines the support pointed at and
// everything that would fall if it broke now (what_falls.h), with a caption counting the
// units of each side that would go. Drawn in the world over the match; W shows and hides it.

#include <array>
#include <string>
#include <vector>

#include "designer/what_falls.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class LineRenderer;
class SceneObject;
class TextLabel;
}  // namespace Engine

class WhatFallsOverlay : public Engine::Cloneable<WhatFallsOverlay, Engine::Behaviour> {
public:
    // A root object of its own in the current scene, hidden until shown.
    static WhatFallsOverlay& Create();

    bool shown = false;
    // Follows the pointer; off, the overlay stays on the support given to Point.
    bool followPointer = true;

    void Point(const Vines& rope);
    void Point(const Bar& plank);
    void PointAtNothing();

    // The support pointed at (at most one of the two) and what would fall.
    Engine::Ref<Vines> pointedRope;
    Engine::Ref<Bar> pointedPlank;
    FallingSet falling;
    // "3 units fall: 2 player, 1 enemy; 2 planks, 1 rope", empty when pointing at nothing.
    std::string Caption() const;

    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void PickUnderPointer();
    void Draw();
    Engine::LineRenderer& Line(std::size_t& used);

    std::vector<Engine::Ref<Engine::LineRenderer>> lines_;
    std::array<Engine::Ref<Engine::TextLabel>, 2> captions_;
};
