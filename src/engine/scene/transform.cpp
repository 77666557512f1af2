/*
 * Keeps an object's local position, rotation and scale, and works out world values by walking up
 * its parents. Setters only store a local value and bump a version; nothing is pushed down to
 * children. Readers find stale results themselves, by comparing the recorded serials and versions
 * of the chain with the present ones. World setters convert through the parent and end in the
 * local setters. Const reads also write: they fill the mutable caches and draw from the file's
 * stamp counter.
 */
#include "engine/scene/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
// Both counters start at 1 because 0 is taken: a zero serial marks a source that matches nothing,
// a zero stamp a chain too deep to keep.
std::uint64_t g_nextSerial = 1;
std::uint64_t g_nextWorldStamp = 1;
}  // namespace

Transform::Transform(SceneObject& owner) : owner_(&owner), serial_(g_nextSerial++) {}

Transform* Transform::Parent() const {
    SceneObject* p = owner_->Parent();
    return p ? &p->transform : nullptr;
}

// Every write to a local value must end here, or the cached matrices of this transform and its
// descendants stay stale. Setting an equal value counts as a change too.
void Transform::Touch() {
    ++version_;
    if (owner_->PlacementWatched()) SceneObject::NotePlacementChange();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::LocalMatrix() const {
    if (matrixVersion_ != version_) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
        m = m * glm::mat4_cast(localRotation_);
        matrix_ = glm::scale(m, localScale_);
        matrixVersion_ = version_;
    }
    return matrix_;
}

bool Transform::WorldCached() const {
    int depth = 0;
    // Re-parenting shows up as a different serial or chain length, without any version changing.
    // Testing the depth first keeps the index within the recorded links.
    for (const Transform* t = this; t; t = t->Parent(), ++depth)
        if (depth == chainDepth_ || chain_[depth].serial != t->serial_ ||
            chain_[depth].version != t->version_)
            return false;
    return depth == chainDepth_;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (WorldCached()) return world_;
    Transform* p = Parent();
    const glm::mat4 world = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    int depth = 0;
    const Transform* t = this;
    for (; t && depth < kCachedDepth; t = t->Parent(), ++depth)
        chain_[depth] = {t->serial_, t->version_};
    // With 8 links from here to the root, t ends null and depth 8 is kept; with 9, t still points
    // at the root and 0 is stored.
    chainDepth_ = t ? 0 : depth;  // deeper than a record holds: nothing is kept
    world_ = world;
    inverseCached_ = false;
    worldStamp_ = g_nextWorldStamp++;
    return world;
}

std::uint64_t Transform::WorldStamp() const {
    if (!WorldCached()) LocalToWorldMatrix();
    return chainDepth_ == 0 ? 0 : worldStamp_;
}

Transform::PositionSource Transform::PositionInputs() const {
    const Transform* p = Parent();
    // A root's source is valid with parent stamp 0, since its serial is not 0.
    if (!p) return {serial_, version_, 0};
    const std::uint64_t stamp = p->WorldStamp();
    if (stamp == 0) return {};
    return {serial_, version_, stamp};
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // This must come first: it refreshes chainDepth_ and drops an inverse belonging to an older
    // world matrix.
    const glm::mat4 world = LocalToWorldMatrix();
    if (chainDepth_ == 0) return glm::inverse(world);
    if (!inverseCached_) {
        worldInverse_ = glm::inverse(world);
        inverseCached_ = true;
    }
    return worldInverse_;
}

glm::vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and ignores rotations, so it is only approximate when a rotated child sits
// under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = Parent();
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Either order gives the same result, as an object's own rotation does not affect its position.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so scale and translation have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    owner_->SetParent(parent ? &parent->GetSceneObject() : nullptr, keepWorld);
}

std::size_t Transform::ChildCount() const {
    return owner_->Children().size();
}

Transform& Transform::GetChild(std::size_t index) const {
    return owner_->Children().at(index)->transform;
}

// Among children sharing a name, the first in child order wins.
Transform* Transform::Find(std::string_view name) const {
    for (auto& c : owner_->Children())
        if (c->name == name) return &c->transform;
    return nullptr;
}

// Writes the fields directly so that three values cost one version step; the parent and the serial
// stay this transform's own.
void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Touch();
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (rotation = Ry * Rx * Rz); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = sx < -1.0f ? -1.0f : (sx > 1.0f ? 1.0f : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes
        // both: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace Engine
