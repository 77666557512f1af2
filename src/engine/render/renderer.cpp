/*
 * `enabled` is tested first, so a disabled renderer never consults its object.
 */
#include "engine/render/renderer.h"

#include "engine/scene/scene_object.h"

namespace Engine {

bool Renderer::IsVisible() const {
    return enabled && GetSceneObject().ActiveInHierarchy();
}

}  // namespace Engine
