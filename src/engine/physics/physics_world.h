#pragma once
// PhysicsWorld: the Box2D world of one loaded scene, a scene system stepped at the fixed step
// (engine/platform/application.h, frame step 3). Each step:
//   1. settings: gravity and the layer matrix;
//   2. bodies: changed designer values, then teleports of objects that code moved;
//   3. colliders and ropes: fixtures built or rebuilt, rope ends bound, anchors moved;
//   4. b2World::Step;
//   5. the object of every moving body gets its world x, y and z-turn back;
//   6. trigger contacts that began in the step are handed out (OnTriggerContact on the
//      behaviours of both objects), once per pair of colliders however many Box2D shapes or
//      rope segments make the pair touch.
// When nothing has moved, changed its parent or scene, or joined or left a world since the
// last step (SceneObject::PlacementGeneration), 2 and 3 look only at the designer values.
// When, besides, every body is asleep and the world was at rest through the whole last step,
// with nothing changed in it since (NoteEdit), 4 and 5 are left out: Box2D would only walk
// its lists and leave every value as it was. Such a step still counts as one.
// Nothing is created or freed inside b2World::Step: Box2D forbids it, so contacts are only
// counted there and delivered in 6, where handlers may destroy, create and rebind freely.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

class b2World;
class b2Joint;
class b2Body;
class b2Fixture;
class b2Contact;
struct b2JointDef;
struct b2BodyDef;

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

// A joint that Box2D may free on its own (it frees a body's joints with the body). Whoever
// makes one through the world keeps this slot at a stable address; the world empties it the
// moment Box2D frees the joint, so nothing frees it twice or uses it after.
struct JointSlot {
    b2Joint* joint = nullptr;
    bool Alive() const { return joint != nullptr; }

    JointSlot() = default;
    JointSlot(const JointSlot&) = delete;
    JointSlot& operator=(const JointSlot&) = delete;
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The world of the object's scene, made on first use; objects kept across loads share the
    // current scene's. nullptr for a template.
    static PhysicsWorld* For(const SceneObject& object);

    void FixedStep(double dt) override;

    Scene& GetScene() { return scene_; }
    // True inside b2World::Step and the write-back after it.
    bool IsStepping() const { return stepping_; }

    // The nearest RigidBody on the object or above it that this world simulates.
    RigidBody* FindBody(const SceneObject& from) const;

    // Steps taken so far, those that found the world at rest included.
    std::uint64_t StepCount() const { return steps_; }
    // Wall-clock seconds spent inside b2World::Step by every world since the process began
    // (two cheap clock reads per step): how close a headless run comes to the bare-physics
    // limit.
    static double StepWallSeconds();
    // Trigger pairs touching now (tools and tests).
    std::size_t TouchingTriggerPairs() const;

private:
    // The components' side: their hooks, and the engine's ropes, call these.
    friend class RigidBody;
    friend class Collider;
    friend class Rope;
    friend struct PhysicsAccess;

    b2World& B2() { return *world_; }
    // True during the sync before a step when no object moved or changed its place in the
    // hierarchy, its scene or a world since the last step: placement checks can be skipped.
    bool PlacementsUnchanged() const {
        return placementsUnchanged_ && SceneObject::PlacementGeneration() == settledGeneration_;
    }

    // Something in the Box2D world may have changed since the last step (a body, a fixture,
    // a joint, a value, a filter): the next step must run Box2D even if all sleeps.
    void NoteEdit() { atRest_ = false; }
    // Whether every body that Box2D moves is asleep.
    bool AllAsleep() const;
    // Whether every placement change since the last step was a body's own object moving
    // (marking those bodies `moved`).
    bool OnlyBodiesMovedThemselves();

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    // Teleports the body now if code moved its object since the last sync.
    void SyncBodyPose(RigidBody& body);
    // Gives the body its changed designer values now.
    void SyncBodyValues(RigidBody& body);
    // Whether the body has every designer value it was last given (SyncBodyValues would do
    // nothing): the check made for every body before every step, so kept inline.
    static bool BodyValuesCurrent(const RigidBody& body);
    // Colliders at or below `root` look for their body again before the next step.
    void RehomeCollidersBelow(const SceneObject& root);
    // The nearest body of this world strictly above the object.
    RigidBody* FindBodyAbove(const SceneObject& object) const;
    // Builds a plain collider's fixtures on its body (or its own static body), or keeps them
    // up to date; Collider::SyncWithWorld's default.
    void SyncShapes(Collider& collider);
    void ReleaseShapes(Collider& collider);

    // Joints made here are cleared from their slot when Box2D frees them.
    b2Joint* CreateJoint(const b2JointDef& def, JointSlot& slot);
    void DestroyJoint(JointSlot& slot);

    class Callbacks;
    struct PairState {
        int count = 0;          // touching shape pairs
        bool touching = false;  // entry already delivered
        bool touchedThisStep = false;
    };
    struct Touch {
        std::uint64_t key;
        Ref<Collider> a, b;
    };

    void SyncSettings();
    void AdoptStrays();
    void ApplyMass(RigidBody& body);
    void WriteBack();
    void DeliverContacts();
    void PairBegan(Collider& a, Collider& b);
    void PairEnded(Collider& a, Collider& b);
    void RefilterAll();

    Scene& scene_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    bool stepping_ = false;
    std::uint64_t steps_ = 0;
    glm::vec2 gravity_{0.0f};
    std::uint64_t matrixGeneration_ = 0;

    // Raw pointers: a body or collider leaves these lists (Remove) in its OnDisable and in its
    // destructor, before it is freed.
    std::vector<RigidBody*> bodies_;      // registration order
    std::vector<RigidBody*> writeOrder_;  // parents before children
    bool orderDirty_ = false;
    // Whether some body hangs below another (whose write-back then moves it): known until a
    // body joins or leaves or the chain above one changes.
    bool nestingKnown_ = false;
    bool nested_ = false;
    bool massPending_ = false;  // some body's massDirty is set
    // The scene-graph generation after the last write-back, when every body's and collider's
    // recorded placement matched its object then (settled_).
    bool settled_ = false;
    std::uint64_t settledGeneration_ = 0;
    bool placementsUnchanged_ = false;
    std::uint64_t stillSteps_ = 0;      // steps that skipped the placement checks (tests)
    // The last b2World::Step began and ended with every body asleep, with `restDt_`, and
    // nothing was changed in the world since: another step with the same dt would leave it
    // exactly as it is (Box2D's step then only walks its lists; see FixedStep).
    bool atRest_ = false;
    // Every body may be asleep, worth a look before the next step: the last b2World::Step
    // left them so, or bodies left the world since.
    bool mayBeAsleep_ = false;
    float restDt_ = 0.0f;
    bool skipAtRest_ = true;            // off: every step runs Box2D (tests compare the two)
    std::uint64_t restSteps_ = 0;       // steps that left Box2D out (tests)
    bool useOwnMoves_ = true;           // off: any move means a look at every placement (tests)
    std::uint64_t ownMoveSteps_ = 0;    // steps that looked only at bodies moved by code (tests)
    std::vector<Collider*> colliders_;  // registration order

    std::unordered_map<std::uint64_t, PairState> pairs_;
    std::vector<Touch> touched_;
    std::vector<std::uint64_t> maybeEnded_;
    std::vector<Touch> deliveries_;
};

}  // namespace Engine
