#pragma once
// Rope: the rope actor. A chain of `segmentCount` small dynamic bodies, `restLength` long in
// all, joined end to end by revolute joints. Its two ends are bound by RopeAttachments (on
// the rope's object or below it) to their targets; while both ends are bound, a distance joint
// between the two bound bodies lets them come closer but never further apart than
// `restLength`, so a heavy load does not stretch the chain (a chain alone scatters under one at
// the 0.02 s step).
//
// The rope is a collider of its own object: contacts with any of its segments are reported as
// this Rope, whose object carries the tag and the health. It does not touch its own segments
// or the bodies its ends are bound to. It is built before the first physics step after it is
// enabled, laid straight from its first end's target to its last end's target (or from its
// object straight down when they are not set yet); after that only the simulation moves it,
// not its object's transform. Changing the designer values below rebuilds it.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/ref.h"

namespace Engine {

class RopeAttachment;
class SceneObject;

// Which end of a rope an attachment binds: the first segment's free end (the top, as the
// templates lay ropes) or the last segment's.
enum class RopeEnd : std::uint8_t { First = 0, Last = 1 };

class Rope : public Cloneable<Rope, Collider> {
public:
    float restLength = 1.5f;  // world units
    int segmentCount = 12;
    float thickness = 0.05f;     // world units, across the rope
    float massPerLength = 0.2f;  // kg per world unit
    float damping = 0.1f;        // linear and angular damping of the segments, per second

    ~Rope() override;

    // The rope's points from its first end to its last, segmentCount + 1 of them, at the
    // depth of the rope's object (for drawing). Before it is built: its planned line.
    void GetPoints(std::vector<glm::vec3>& out) const;
    std::vector<glm::vec3> Points() const;

    bool IsBuilt() const { return !state_.segments.empty(); }
    // Whether an end is held now, and by which body (a target's rigid body, or the kinematic
    // anchor that follows a target without one).
    bool IsEndBound(RopeEnd end) const;
    const b2Body* BoundBody(RopeEnd end) const;
    bool IsEndOnAnchor(RopeEnd end) const;
    bool HasLengthLimit() const { return state_.limit.Alive(); }
    const std::vector<b2Body*>& Segments() const { return state_.segments; }
    // The widest gap now open at any of its joints, ends included (tests and tools).
    float MaxJointGap() const;

    // Binds the end anew from the attachments that claim it (the last enabled one with a
    // target wins), at once when the rope is built, else when it is. `leaving` is an
    // attachment on its way out that must not count.
    void RebindEnd(RopeEnd end, const RopeAttachment* leaving = nullptr);

protected:
    void SyncWithWorld(PhysicsWorld& world) override;
    bool UpToDateWhileStill() const override;
    void ReleaseFromWorld(PhysicsWorld& world) override;
    void ForgetWorld() override;
    bool AllowsContact(const Collider& other) const override;

private:
    struct End {
        JointSlot joint;
        b2Body* body = nullptr;       // the body held (valid while `joint` is alive)
        b2Body* anchor = nullptr;     // owned: the kinematic stand-in for a body-less target
        glm::vec2 localAnchor{0.0f};  // on `body`, in its frame
        Ref<SceneObject> target;
        std::uint64_t targetChain = 0;
        bool bound = false;
        bool dirty = true;
    };
    struct Built {
        float restLength = 0, thickness = 0, massPerLength = 0, damping = 0, friction = 0,
              bounciness = 0;
        int segmentCount = 0;
        bool trigger = false;
    };
    struct State {
        std::vector<b2Body*> segments;  // owned; freed when the rope leaves the world
        std::array<End, 2> ends;
        JointSlot limit;
        bool limitDirty = true;
        float segmentHalf = 0.0f;
        Built built;

        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };

    RopeAttachment* ChooseAttachment(RopeEnd end, const RopeAttachment* leaving) const;
    void Build(PhysicsWorld& world);
    void BindEnd(PhysicsWorld& world, int index, const RopeAttachment* leaving);
    void UnbindEnd(PhysicsWorld& world, int index);
    void RebuildLimit(PhysicsWorld& world);
    void RefilterSegments();
    bool ValuesChanged() const;

    State state_;
};

}  // namespace Engine
