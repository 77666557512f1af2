/*
 * Converts between parent-relative transforms and world poses, and hashes a parent chain so that a
 * move can be spotted by comparing numbers. Nothing is cached: poses and hashes walk up the
 * parents on each call. WriteWorldPose2D undoes the composition done by ComputeWorldPose.
 */
#include "engine/physics/world_pose.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace Engine {

WorldPose ComputeWorldPose(const SceneObject& object) {
    const Transform& t = object.transform;
    WorldPose local{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const SceneObject* parent = object.Parent();
    if (!parent) return local;
    WorldPose p = ComputeWorldPose(*parent);
    // Scales multiply per axis, so shear under a turned, unevenly scaled parent is not
    // represented.
    return {p.TransformPoint(local.position), p.rotation * local.rotation, p.scale * local.scale};
}

namespace {
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

std::uint64_t ChainVersion(const SceneObject& object) {
    return ChainVersionBelow(object, nullptr);
}

std::uint64_t ChainVersionBelow(const SceneObject& object, const SceneObject* stop) {
    std::uint64_t h = 0;
    // `stop` itself is left out; null hashes up to the root.
    for (const SceneObject* o = &object; o && o != stop; o = o->Parent()) {
        h = Mix(h, o->transform.Version());
        h = Mix(h, o->Slot());
    }
    return h;
}

float ZAngle(const glm::quat& q) {
    // For a quarter turn z and w are equal, so atan2 gives pi/4, doubled to pi/2. Negating q
    // shifts the result by a full turn.
    return 2.0f * std::atan2(q.z, q.w);
}

glm::quat ZRotation(float radians) {
    return glm::quat(std::cos(radians * 0.5f), 0.0f, 0.0f, std::sin(radians * 0.5f));
}

void WriteWorldPose2D(SceneObject& object, float x, float y, float angle, const glm::quat& swing) {
    Transform& t = object.transform;
    const glm::quat worldRot = ZRotation(angle) * swing;
    const SceneObject* parent = object.Parent();
    if (!parent) {
        t.SetLocalPosition({x, y, t.LocalPosition().z});
        t.SetLocalRotation(worldRot);
        return;
    }
    const WorldPose p = ComputeWorldPose(*parent);
    // Taken before the position is overwritten, to keep the world depth.
    const float z = p.TransformPoint(t.LocalPosition()).z;
    const glm::quat inv = glm::inverse(p.rotation);
    glm::vec3 local = inv * (glm::vec3(x, y, z) - p.position);
    // A zero scale can't be undone, so that axis stays undivided. Under an unturned parent at x 10
    // with scale 2, world x 16 becomes local 3.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    local = {safeDiv(local.x, p.scale.x), safeDiv(local.y, p.scale.y), safeDiv(local.z, p.scale.z)};
    t.SetLocalPosition(local);
    t.SetLocalRotation(inv * worldRot);
}

}  // namespace Engine
