#pragma once
// Transform: an object's place in the hierarchy. Local values are stored; world values are
// computed through the parents on demand and kept until something up the chain changes.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine convention).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // Re-parents the owner (nullptr: to the scene's root). keepWorld keeps the world position,
    // rotation and scale; otherwise the local values stay and the world ones move.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // A direct child by name, or nullptr.
    Transform* Find(std::string_view name) const;

    // Grows on every change to this transform's local values (physics reads it to learn that
    // code moved an object).
    std::uint64_t Version() const { return version_; }
    // Names the world placement as last worked out: while neither this transform nor any up
    // its chain changes, the stamp stays, and a placement worked out afresh gets a new one,
    // never handed out before. 0 for a chain too deep to keep.
    std::uint64_t WorldStamp() const;
    // What Position() is worked out from: this transform, its local values and its parent's
    // world placement. Code that keeps a result computed from a world position can tell by an
    // equal source that it still holds. Cheaper than the position itself, which it never
    // computes. A source with serial 0 (a chain too deep to keep) matches nothing.
    struct PositionSource {
        std::uint64_t serial = 0, version = 0, parentStamp = 0;
        friend bool operator==(const PositionSource&, const PositionSource&) = default;
        bool Matches(const PositionSource& other) const { return serial != 0 && *this == other; }
    };
    PositionSource PositionInputs() const;

    void CopyLocalFrom(const Transform& other);

private:
    void Touch();

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_ = 0;
    // LocalMatrix as of `matrixVersion_`: every world position asks each transform up its
    // chain for it, most of them far more often than they change.
    mutable glm::mat4 matrix_{1.0f};
    mutable std::uint64_t matrixVersion_ = ~std::uint64_t{0};
    // LocalToWorldMatrix and its inverse as of the chain recorded beside them: each transform
    // from this one up to the root, by its serial (a transform made later at the same address
    // is another) and its version. A deeper chain is computed every time.
    struct ChainLink {
        std::uint64_t serial = 0, version = 0;
    };
    static constexpr int kCachedDepth = 8;
    std::uint64_t serial_;
    mutable ChainLink chain_[kCachedDepth];
    mutable int chainDepth_ = 0;  // 0: nothing cached
    mutable bool inverseCached_ = false;
    mutable std::uint64_t worldStamp_ = 0;
    mutable glm::mat4 world_{1.0f}, worldInverse_{1.0f};
    bool WorldCached() const;
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace Engine
