#pragma once
// Bough: a side's branch anchor; its `position` point is where the side's root rope is made.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class SceneObject;
}

class Bough : public Engine::Cloneable<Bough> {
public:
    Engine::Ref<Engine::SceneObject> position;
};
