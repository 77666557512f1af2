#pragma once
// Renderer: the base of everything the window draws for a scene object. `enabled` off hides
// it and nothing else: the object, its colliders and its children go on as before.

#include "engine/scene/component.h"

namespace Engine {

class Renderer : public Component {
public:
    bool enabled = true;
    bool IsVisible() const;  // enabled, on an active object

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
};

}  // namespace Engine
