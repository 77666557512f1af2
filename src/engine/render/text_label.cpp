/*
 * Takes the label's offset through its object's transform into world space.
 */
#include "engine/render/text_label.h"

#include "engine/scene/scene_object.h"

namespace Engine {

glm::vec3 TextLabel::WorldPosition() const {
    return GetTransform().TransformPoint(anchoredPosition3D);
}

}  // namespace Engine
