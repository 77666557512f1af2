#pragma once
// LifeAccess: the lifecycle bookkeeping of a component (which hooks it had), for the engine's
// tests; the runtime reads it directly.

#include "engine/internal/engine_only.h"
#include "engine/scene/component.h"

namespace Engine {

struct LifeAccess {
    static const auto& Of(const Component& c) { return c.Life(); }
};

}  // namespace Engine
