#pragma once
// World poses for the physics sync, computed by composing local position, rotation and scale
// up the parent chain. Cheaper than the matrix route of Transform, which matters because
// every body is read and written on every physics step.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class SceneObject;

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::vec3 TransformPoint(const glm::vec3& local) const {
        return position + rotation * (scale * local);
    }
};

WorldPose ComputeWorldPose(const SceneObject& object);

// A fingerprint of the local values of the object and all its ancestors: it changes whenever
// code moves, turns, scales or re-parents anything on the chain.
std::uint64_t ChainVersion(const SceneObject& object);
// The same for the objects from `object` up to, not including, `stop` (0 when they are equal):
// it tells whether an object moved relative to an ancestor.
std::uint64_t ChainVersionBelow(const SceneObject& object, const SceneObject* stop);

// The turn about the depth axis carried by a rotation (its twist about z), in radians.
float ZAngle(const glm::quat& q);
glm::quat ZRotation(float radians);

// Sets the object's world x, y and z-turn, keeping its world depth and its turn about the
// other axes (`swing`: the world rotation with its z twist taken out).
void WriteWorldPose2D(SceneObject& object, float x, float y, float angle, const glm::quat& swing);

}  // namespace Engine
