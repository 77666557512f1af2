/*
 * Combines a primitive's local offset with its object's matrix, computed afresh on each call.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {

glm::mat4 MeshRenderer::WorldMatrix() const {
    // Applied right to left: with scale 2 and position 3, an unrotated x of 0.5 becomes 1, then 4.
    glm::mat4 offset = glm::translate(glm::mat4(1.0f), localPosition) *
                       glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    return GetTransform().LocalToWorldMatrix() * offset;
}

}  // namespace Engine
