#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_pose.h"
#include "engine/scene/scene_object.h"
#include "internal/runtime.h"

namespace Engine {

namespace {

Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Time spent inside b2World::Step, by every world of the process, in StepClock ticks.
std::uint64_t g_stepTicks = 0;

// The clock that times each step. On x86 the processor's time-stamp counter (constant rate on
// every processor this runs on): a third of a steady_clock read, which at two reads a step
// was a visible part of a step at rest. Its rate is measured against steady_clock once, when
// the total is first read.
struct StepClock {
#if defined(__x86_64__) || defined(__i386__)
    static std::uint64_t Now() { return __rdtsc(); }
    static double SecondsPerTick() {
        static const double rate = [] {
            using Clock = std::chrono::steady_clock;
            const auto t0 = Clock::now();
            const std::uint64_t c0 = __rdtsc();
            auto t1 = t0;
            while (t1 - t0 < std::chrono::milliseconds(2)) t1 = Clock::now();
            const std::uint64_t c1 = __rdtsc();
            return c1 > c0 ? std::chrono::duration<double>(t1 - t0).count() /
                                 static_cast<double>(c1 - c0)
                           : 0.0;
        }();
        return rate;
    }
#else
    static std::uint64_t Now() {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    static double SecondsPerTick() { return 1e-9; }
#endif
};

std::uint64_t PairKey(const Collider& a, const Collider& b) {
    auto ia = static_cast<std::uint32_t>(a.InstanceId()),
         ib = static_cast<std::uint32_t>(b.InstanceId());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<std::uint64_t>(ia) << 32) | ib;
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The polygon's area, to leave out outlines a zero scale flattened (Box2D rejects them).
float Area(const b2Vec2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return std::abs(a) * 0.5f;
}

}  // namespace

// Box2D's callbacks. They run inside b2World::Step (and inside DestroyBody / DestroyFixture,
// outside it): they only count and record, never call game code.
class PhysicsWorld::Callbacks : public b2ContactListener,
                                public b2ContactFilter,
                                public b2DestructionListener {
public:
    explicit Callbacks(PhysicsWorld& w) : world_(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        if (!Physics::LayersCollide(ca->GetLink().layer, cb->GetLink().layer)) return false;
        return ca->AllowsContact(*cb) && cb->AllowsContact(*ca);
    }

    void BeginContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
        Collider* a = ColliderOf(c->GetFixtureA());
        Collider* b = ColliderOf(c->GetFixtureB());
        if (a && b && a != b) world_.PairBegan(*a, *b);
    }

    void EndContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
        Collider* a = ColliderOf(c->GetFixtureA());
        Collider* b = ColliderOf(c->GetFixtureB());
        if (a && b && a != b) world_.PairEnded(*a, *b);
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* slot = reinterpret_cast<JointSlot*>(joint->GetUserData().pointer))
            slot->joint = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      callbacks_(std::make_unique<Callbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(Physics::Gravity2D().x, Physics::Gravity2D().y))) {
    gravity_ = Physics::Gravity2D();
    matrixGeneration_ = Physics::LayerMatrixGeneration();
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    // Contact bookkeeping grows here, not in the first frames of a throw's flight.
    touched_.reserve(64);
    maybeEnded_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component left before its scene's systems go. Those still here are kept
    // across loads: they forget this world (b2World frees its own memory) and join the next.
    std::vector<RigidBody*> bodies = std::move(bodies_);
    std::vector<Collider*> colliders = std::move(colliders_);
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    for (RigidBody* rb : bodies) {
        // The body it had goes with this world: its motion carries over into the next one.
        RigidBody::Link fresh;
        if (const b2Body* b = rb->GetLink().body) {
            fresh.pendingVelocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y, 0.0f};
            fresh.pendingAngularVelocity = b->GetAngularVelocity();
        }
        rb->GetLink() = fresh;
    }
    for (Collider* c : colliders) c->ForgetWorld();
    for (RigidBody* rb : bodies)
        if (rb->IsActiveAndEnabled())
            if (auto* w = For(rb->GetSceneObject()); w && w != this) w->Add(*rb);
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled())
            if (auto* w = For(c->GetSceneObject()); w && w != this) w->Add(*c);
}

PhysicsWorld* PhysicsWorld::For(const SceneObject& object) {
    Scene* s = object.GetScene();
    if (!s) return nullptr;
    // Objects kept across loads live in the world of the scene loaded now, so that a kept
    // trigger meets the bodies of the level.
    if (Runtime* rt = Runtime::TryGet(); rt && s == &rt->KeptScene()) s = &rt->CurrentScene();
    return &s->GetOrAddSystem<PhysicsWorld>();
}

// ---- registration ---------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& rb) {
    auto& L = rb.GetLink();
    if (L.world == this) return;
    assert(!L.world && "RigidBody is already in another world");
    assert(!world_->IsLocked() && "bodies cannot be added inside the physics step");
    NoteEdit();
    SceneObject& o = rb.GetSceneObject();
    const WorldPose pose = ComputeWorldPose(o);
    const float angle = ZAngle(pose.rotation);

    b2BodyDef def;
    def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = angle;
    def.linearDamping = std::max(rb.drag, 0.0f);
    def.angularDamping = std::max(rb.angularDrag, 0.0f);
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.allowSleep = rb.allowSleep;
    if (!rb.isKinematic) {
        def.linearVelocity.Set(L.pendingVelocity.x, L.pendingVelocity.y);
        def.angularVelocity = rb.freezeRotation ? 0.0f : L.pendingAngularVelocity;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);

    L.world = this;
    L.body = world_->CreateBody(&def);
    L.pendingVelocity = glm::vec3(0.0f);
    L.pendingAngularVelocity = 0.0f;
    L.kinematic = rb.isKinematic;
    L.freezeRotation = rb.freezeRotation;
    L.drag = rb.drag;
    L.angularDrag = rb.angularDrag;
    L.gravityScale = rb.gravityScale;
    L.allowSleep = rb.allowSleep;
    L.swing = glm::inverse(ZRotation(angle)) * pose.rotation;
    L.ownVersion = o.transform.Version();
    L.parent = o.Parent();
    L.parentChain = o.Parent() ? ChainVersion(*o.Parent()) : 0;
    L.depth = Depth(o);
    L.wasAwake = true;
    ApplyMass(rb);
    o.WatchPlacement();
    nestingKnown_ = false;

    bodies_.push_back(&rb);
    writeOrder_.push_back(&rb);
    orderDirty_ = true;
    RehomeCollidersBelow(o);
    SceneObject::NotePlacementChange();
}

void PhysicsWorld::Remove(RigidBody& rb) {
    auto& L = rb.GetLink();
    if (L.world != this) return;
    assert(!world_->IsLocked() && "bodies cannot be removed inside the physics step");
    NoteEdit();
    mayBeAsleep_ = true;
    // Box2D frees the fixtures with the body: the colliders on it forget theirs and look for a
    // new home before the next step.
    for (Collider* c : L.colliders) {
        c->GetLink().fixtures.clear();
        c->GetLink().home = nullptr;
        c->GetLink().dirty = true;
    }
    b2Body* body = L.body;
    L = RigidBody::Link{};
    nestingKnown_ = false;
    EraseValue(bodies_, &rb);
    EraseValue(writeOrder_, &rb);
    if (body) world_->DestroyBody(body);  // joints on it are reported to their slots
    RehomeCollidersBelow(rb.GetSceneObject());
    SceneObject::NotePlacementChange();
}

void PhysicsWorld::Add(Collider& c) {
    auto& L = c.GetLink();
    if (L.world == this) return;
    assert(!L.world && "Collider is already in another world");
    NoteEdit();
    L.world = this;
    L.object = &c.GetSceneObject();
    L.dirty = true;
    colliders_.push_back(&c);
    c.GetSceneObject().WatchPlacement();
    SceneObject::NotePlacementChange();
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.GetLink().world != this) return;
    assert(!world_->IsLocked() && "colliders cannot be removed inside the physics step");
    NoteEdit();
    mayBeAsleep_ = true;  // a rope's segments go with it
    c.ReleaseFromWorld(*this);
    c.GetLink().world = nullptr;
    EraseValue(colliders_, &c);
    SceneObject::NotePlacementChange();
}

RigidBody* PhysicsWorld::FindBodyAbove(const SceneObject& object) const {
    return object.Parent() ? FindBody(*object.Parent()) : nullptr;
}

RigidBody* PhysicsWorld::FindBody(const SceneObject& from) const {
    for (const SceneObject* o = &from; o; o = o->Parent())
        if (auto* rb = o->GetComponent<RigidBody>();
            rb && rb->GetLink().world == this && rb->GetLink().body)
            return rb;
    return nullptr;
}

void PhysicsWorld::RehomeCollidersBelow(const SceneObject& root) {
    for (Collider* c : colliders_)
        if (c->GetSceneObject().IsAtOrBelow(root)) c->GetLink().dirty = true;
}

// ---- bodies -----------------------------------------------------------------------------

bool PhysicsWorld::BodyValuesCurrent(const RigidBody& rb) {
    const auto& L = rb.GetLink();
    return rb.isKinematic == L.kinematic && rb.freezeRotation == L.freezeRotation &&
           rb.mass == L.mass && rb.drag == L.drag && rb.angularDrag == L.angularDrag &&
           rb.gravityScale == L.gravityScale && rb.allowSleep == L.allowSleep && !L.massDirty;
}

void PhysicsWorld::ApplyMass(RigidBody& rb) {
    auto& L = rb.GetLink();
    b2Body* b = L.body;
    NoteEdit();
    L.mass = rb.mass;
    L.massDirty = false;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D weighs fixtures by density; the game sets a body's mass directly. Keep the shape's
    // centre and spread, scaled to the mass asked for.
    b->ResetMassData();
    const float m = std::max(rb.mass, 1e-6f);
    const float m0 = b->GetMass();
    b2MassData md;
    md.mass = m;
    if (m0 > 0.0f && b->GetFixtureList()) {
        md.center = b->GetLocalCenter();
        const float c2 = b2Dot(md.center, md.center);
        const float aboutCentre = b->GetInertia() - m0 * c2;
        md.I = aboutCentre * (m / m0) + m * c2;
    } else {
        // No solid shape: spin like a small disc, so joints on it stay well behaved.
        md.center.SetZero();
        md.I = m * 0.5f * 0.1f * 0.1f;
    }
    b->SetMassData(&md);
}

void PhysicsWorld::SyncBodyValues(RigidBody& rb) {
    auto& L = rb.GetLink();
    b2Body* b = L.body;
    if (!b || BodyValuesCurrent(rb)) return;
    NoteEdit();
    if (rb.isKinematic != L.kinematic) {
        L.kinematic = rb.isKinematic;
        b->SetType(L.kinematic ? b2_kinematicBody : b2_dynamicBody);
        if (L.kinematic) {
            // A kinematic body moves only where code puts it: left with a velocity, Box2D
            // would carry it on.
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0.0f);
        }
        b->SetAwake(true);
        L.massDirty = true;
    }
    if (rb.freezeRotation != L.freezeRotation) {
        L.freezeRotation = rb.freezeRotation;
        b->SetFixedRotation(L.freezeRotation);
        L.massDirty = true;
    }
    if (rb.mass != L.mass) L.massDirty = true;
    if (rb.drag != L.drag) {
        L.drag = rb.drag;
        b->SetLinearDamping(std::max(rb.drag, 0.0f));
    }
    if (rb.angularDrag != L.angularDrag) {
        L.angularDrag = rb.angularDrag;
        b->SetAngularDamping(std::max(rb.angularDrag, 0.0f));
    }
    if (rb.gravityScale != L.gravityScale) {
        L.gravityScale = rb.gravityScale;
        b->SetGravityScale(rb.gravityScale);
        b->SetAwake(true);
    }
    if (rb.allowSleep != L.allowSleep) {
        L.allowSleep = rb.allowSleep;
        b->SetSleepingAllowed(rb.allowSleep);
    }
    if (L.massDirty) ApplyMass(rb);
}

void PhysicsWorld::SyncBodyPose(RigidBody& rb) {
    auto& L = rb.GetLink();
    if (!L.body) return;
    SceneObject& o = rb.GetSceneObject();
    const SceneObject* parent = o.Parent();
    const std::uint64_t own = o.transform.Version();
    const std::uint64_t above = parent ? ChainVersion(*parent) : 0;
    if (own == L.ownVersion && above == L.parentChain && parent == L.parent) return;
    NoteEdit();
    // Something above moved, or the chain above is another: a body may have come or gone.
    if (above != L.parentChain || parent != L.parent) nestingKnown_ = false;
    if (parent != L.parent) {
        const int d = Depth(o);
        if (d != L.depth) orderDirty_ = true;
        L.depth = d;
        L.parent = parent;
    }
    const WorldPose pose = ComputeWorldPose(o);
    const float angle = ZAngle(pose.rotation);
    L.swing = glm::inverse(ZRotation(angle)) * pose.rotation;
    L.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), angle);
    // Moved by code: awake, so a body steered through its transform keeps reporting contacts.
    L.body->SetAwake(true);
    L.wasAwake = true;
    L.ownVersion = own;
    L.parentChain = above;
}

// ---- colliders ----------------------------------------------------------------------------

void PhysicsWorld::ReleaseShapes(Collider& c) {
    auto& L = c.GetLink();
    if (L.home) {
        auto& H = L.home->GetLink();
        if (H.body)
            for (b2Fixture* f : L.fixtures) H.body->DestroyFixture(f);
        EraseValue(H.colliders, &c);
        H.massDirty = true;
        massPending_ = true;
    }
    if (L.staticBody) world_->DestroyBody(L.staticBody);
    L.fixtures.clear();
    L.home = nullptr;
    L.staticBody = nullptr;
    L.dirty = true;
}

void PhysicsWorld::SyncShapes(Collider& c) {
    auto& L = c.GetLink();
    SceneObject& o = c.GetSceneObject();
    if (!L.dirty) {
        if (c.DesignerValuesChanged() || o.transform.LocalScale() != L.ownLocalScale) {
            L.dirty = true;
        } else if (L.home) {
            SceneObject& h = L.home->GetSceneObject();
            if (&h != &o && (ChainVersionBelow(o, &h) != L.placement ||
                             h.transform.LocalScale() != L.homeLocalScale)) {
                L.dirty = true;
            } else {
                const std::uint64_t above = h.Parent() ? ChainVersion(*h.Parent()) : 0;
                if (above != L.above) {
                    if (ComputeWorldPose(o).scale != L.scale)
                        L.dirty = true;
                    else
                        L.above = above;
                }
            }
        } else if (L.staticBody) {
            const std::uint64_t chain = ChainVersion(o);
            if (chain != L.placement) {
                const WorldPose pose = ComputeWorldPose(o);
                if (pose.scale != L.scale) {
                    L.dirty = true;
                } else {
                    L.staticBody->SetTransform(b2Vec2(pose.position.x, pose.position.y),
                                               ZAngle(pose.rotation));
                    L.placement = chain;
                }
            }
        }
        if (!L.dirty && o.layer != L.layer) {
            L.layer = o.layer;
            for (b2Fixture* f : L.fixtures) f->Refilter();
            // A sleeping body finds no new pairs: wake it so the change counts from this step.
            if (!L.fixtures.empty()) L.fixtures.front()->GetBody()->SetAwake(true);
        }
        if (!L.dirty) return;
    }

    ReleaseShapes(c);
    RigidBody* home = FindBody(o);
    const WorldPose op = ComputeWorldPose(o);
    const SceneObject* bodyObject = home ? &home->GetSceneObject() : &o;
    const WorldPose bp = bodyObject == &o ? op : ComputeWorldPose(*bodyObject);
    const float bodyAngle = ZAngle(bp.rotation);
    b2Body* body = nullptr;
    if (home) {
        body = home->GetLink().body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(op.position.x, op.position.y);
        def.angle = bodyAngle;
        body = world_->CreateBody(&def);
        L.staticBody = body;
    }

    const b2Rot toBodyRot(-bodyAngle);
    auto toBody = [&](const glm::vec3& local) {
        const glm::vec3 w = op.TransformPoint(local);
        return b2Mul(toBodyRot, b2Vec2(w.x - bp.position.x, w.y - bp.position.y));
    };
    const float radiusScale = std::max(std::abs(op.scale.x), std::abs(op.scale.y));
    const float minSize = b2_linearSlop;

    b2FixtureDef fd;
    fd.density = c.isTrigger ? 0.0f : 1.0f;  // triggers add no mass
    fd.friction = std::max(c.friction, 0.0f);
    fd.restitution = std::max(c.bounciness, 0.0f);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        L.fixtures.push_back(body->CreateFixture(&fd));
    };
    auto addCircle = [&](b2Vec2 at, float r) {
        b2CircleShape s;
        s.m_p = at;
        s.m_radius = std::max(r, minSize);
        add(s);
    };

    std::vector<Collider::ShapePiece> pieces;
    c.AppendShapes(pieces);
    for (const auto& p : pieces) {
        switch (p.kind) {
            case Collider::ShapePiece::Kind::Circle:
                addCircle(toBody(p.a), p.radius * radiusScale);
                break;
            case Collider::ShapePiece::Kind::Capsule: {
                const b2Vec2 a = toBody(p.a), b = toBody(p.b);
                const float r = std::max(p.radius * radiusScale, minSize);
                const b2Vec2 d = b - a;
                const float len = d.Length();
                if (len <= minSize) {
                    addCircle(0.5f * (a + b), r);
                    break;
                }
                // Box2D has no capsule: two circles and the box between their centres.
                addCircle(a, r);
                addCircle(b, r);
                b2PolygonShape box;
                box.SetAsBox(0.5f * len, r, 0.5f * (a + b), std::atan2(d.y, d.x));
                add(box);
                break;
            }
            case Collider::ShapePiece::Kind::Polygon: {
                b2Vec2 pts[b2_maxPolygonVertices];
                const int n = std::min(p.count, static_cast<int>(b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) pts[i] = toBody(p.points[static_cast<std::size_t>(i)]);
                if (n < 3 || Area(pts, n) <= minSize * minSize) break;  // flattened: no outline
                b2PolygonShape poly;
                poly.Set(pts, n);
                add(poly);
                break;
            }
        }
    }

    L.home = home;
    if (home) {
        body->SetAwake(true);  // a rebuilt shape on a sleeping body would find no new pairs
        home->GetLink().colliders.push_back(&c);
        home->GetLink().massDirty = true;
        massPending_ = true;
        L.placement = bodyObject == &o ? 0 : ChainVersionBelow(o, bodyObject);
        L.above = bodyObject->Parent() ? ChainVersion(*bodyObject->Parent()) : 0;
        L.homeLocalScale = bodyObject->transform.LocalScale();
    } else {
        L.placement = ChainVersion(o);
        L.above = 0;
    }
    L.scale = op.scale;
    L.ownLocalScale = o.transform.LocalScale();
    L.layer = o.layer;
    L.trigger = c.isTrigger;
    L.friction = c.friction;
    L.bounciness = c.bounciness;
    c.RememberShapeValues();
    L.dirty = false;
}

// ---- joints -------------------------------------------------------------------------------

b2Joint* PhysicsWorld::CreateJoint(const b2JointDef& def, JointSlot& slot) {
    assert(!world_->IsLocked() && "joints cannot be made inside the physics step");
    NoteEdit();
    DestroyJoint(slot);
    b2Joint* j = world_->CreateJoint(&def);
    j->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&slot);
    slot.joint = j;
    return j;
}

void PhysicsWorld::DestroyJoint(JointSlot& slot) {
    if (!slot.joint) return;
    NoteEdit();
    b2Joint* j = slot.joint;
    slot.joint = nullptr;
    world_->DestroyJoint(j);
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::SyncSettings() {
    const glm::vec2 g = Physics::Gravity2D();
    if (g != gravity_) {
        NoteEdit();
        gravity_ = g;
        world_->SetGravity(b2Vec2(g.x, g.y));
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
    if (Physics::LayerMatrixGeneration() != matrixGeneration_) {
        matrixGeneration_ = Physics::LayerMatrixGeneration();
        NoteEdit();
        RefilterAll();
    }
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        b->SetAwake(true);  // sleeping bodies would find no pairs the new matrix allows
    }
}

void PhysicsWorld::AdoptStrays() {
    // Objects that belong to another world now move there. Those still in this world's own
    // scene stay (unless that is the kept scene, whose objects live in the current one's).
    Runtime* rt = Runtime::TryGet();
    const bool ownScene = !rt || &scene_ != &rt->KeptScene();
    auto stray = [&](const SceneObject& o) {
        return !(ownScene && o.GetScene() == &scene_) && For(o) != this;
    };
    std::vector<RigidBody*> bodies;
    for (RigidBody* rb : bodies_)
        if (stray(rb->GetSceneObject())) bodies.push_back(rb);
    std::vector<Collider*> colliders;
    for (Collider* c : colliders_)
        if (stray(*c->GetLink().object)) colliders.push_back(c);
    for (Collider* c : colliders) Remove(*c);
    for (RigidBody* rb : bodies) {
        Remove(*rb);
        if (auto* w = For(rb->GetSceneObject())) w->Add(*rb);
    }
    for (Collider* c : colliders)
        if (auto* w = For(c->GetSceneObject())) w->Add(*c);
}

double PhysicsWorld::StepWallSeconds() {
    return static_cast<double>(g_stepTicks) * StepClock::SecondsPerTick();
}

bool PhysicsWorld::OnlyBodiesMovedThemselves() {
    // With no body below another, a move of a body's own object moves nothing else in the
    // world. Each change of a watched transform counts one in the placement generation, and a
    // body's object is watched: when the bodies' own changes make up the whole count, nothing
    // else moved, re-parented, changed scenes, ended, or joined or left a world.
    if (!nestingKnown_ || nested_) return false;
    std::uint64_t own = 0;
    for (RigidBody* rb : bodies_) {
        auto& L = rb->GetLink();
        const std::uint64_t v = rb->GetSceneObject().transform.Version();
        L.moved = v != L.ownVersion;
        own += v - L.ownVersion;
    }
    return own == SceneObject::PlacementGeneration() - settledGeneration_;
}

bool PhysicsWorld::AllAsleep() const {
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->GetType() != b2_staticBody) return false;
    return true;
}

void PhysicsWorld::FixedStep(double dt) {
    SyncSettings();
    const std::uint64_t generation = SceneObject::PlacementGeneration();
    // Nothing moved, re-parented, changed scenes or joined or left a world since the last
    // write-back: every placement recorded then still holds (no strays, no teleports, no
    // moved shapes), and only the designer values need a look.
    placementsUnchanged_ = settled_ && generation == settledGeneration_;
    const bool still = placementsUnchanged_;
    // Or only bodies' own objects moved (code steering a body through its transform): then
    // only those bodies, and the colliders on them, need their placement checked.
    const bool ownMoves = !still && useOwnMoves_ && settled_ && OnlyBodiesMovedThemselves();
    if (still) ++stillSteps_;
    if (ownMoves) ++ownMoveSteps_;
    if (!still && !ownMoves) AdoptStrays();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        RigidBody& rb = *bodies_[i];
        if (!BodyValuesCurrent(rb)) SyncBodyValues(rb);
        if (ownMoves ? rb.GetLink().moved : !PlacementsUnchanged()) SyncBodyPose(rb);
    }
    // A change made from here on by a collider's sync means a full look at every later one,
    // as when the step began with one.
    const std::uint64_t lookedAt = ownMoves ? SceneObject::PlacementGeneration()
                                            : settledGeneration_;
    // Index loop: a rope binding may make anchor bodies, never colliders, but stay safe.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        const RigidBody* home = c.GetLink().home;
        const bool look = (!still && !ownMoves) ||
                          SceneObject::PlacementGeneration() != lookedAt ||
                          (ownMoves && home && home->GetLink().moved) || !c.UpToDateWhileStill();
        if (look) {
            NoteEdit();
            c.SyncWithWorld(*this);
        }
    }
    if (massPending_) {
        massPending_ = false;
        for (RigidBody* rb : bodies_)
            if (rb->GetLink().massDirty) ApplyMass(*rb);
    }
    placementsUnchanged_ = false;
    // A change made by the sync itself (a stray moving over) is looked at again next step.
    const bool settled = SceneObject::PlacementGeneration() == generation;
    const float step = static_cast<float>(dt);

    // A world at rest stays at rest. With every body asleep and nothing changed since a step
    // that found and left it so, b2World::Step only walks its lists: each contact has both
    // bodies asleep (Collide passes it by, and no filtering is pending: only a change flags
    // one), no island has an awake body to start from, no proxy waits in the broad phase and
    // no fixture is new, no TOI event has an awake body, and the flags, TOI records and forces
    // it resets were reset by that step already. Its only leftovers are in its scratch
    // allocator, which nothing reads. Our write-back would write nothing either (asleep, and
    // already written asleep), and no contact began or ended. Nothing wakes a body between
    // steps without noting an edit, so no body needs a look here.
    if (skipAtRest_ && atRest_ && still && settled && step == restDt_) {
        assert(AllAsleep());
        ++restSteps_;
        settled_ = true;
        settledGeneration_ = SceneObject::PlacementGeneration();
        ++steps_;
        DeliverContacts();
        return;
    }
    // Between steps only code and tools put bodies to sleep, and bodies that leave take their
    // awake state with them: otherwise, after a step that left one awake, this one does not
    // start at rest.
    const bool asleepBefore = mayBeAsleep_ && AllAsleep();

    stepping_ = true;
    const std::uint64_t before = StepClock::Now();
    world_->Step(step, Physics::kVelocityIterations,
                 Physics::kPositionIterations);
    g_stepTicks += StepClock::Now() - before;
    WriteBack();
    stepping_ = false;
    // Box2D took in every change made before this step; if it neither found nor left a body
    // awake, stepping again changes nothing until something is changed (NoteEdit).
    mayBeAsleep_ = AllAsleep();
    atRest_ = asleepBefore && mayBeAsleep_;
    restDt_ = step;
    settled_ = settled;
    settledGeneration_ = SceneObject::PlacementGeneration();
    ++steps_;
    DeliverContacts();
}

void PhysicsWorld::WriteBack() {
    if (orderDirty_) {
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(), [](RigidBody* a, RigidBody* b) {
            return a->GetLink().depth < b->GetLink().depth;
        });
        orderDirty_ = false;
    }
    bool wrote = false;
    for (RigidBody* rb : writeOrder_) {
        auto& L = rb->GetLink();
        b2Body* b = L.body;
        if (b->GetType() != b2_dynamicBody) continue;
        const bool awake = b->IsAwake();
        if (!awake && !L.wasAwake) continue;  // asleep since the last write: nothing moved
        L.wasAwake = awake;
        const b2Vec2 p = b->GetPosition();
        SceneObject& o = rb->GetSceneObject();
        WriteWorldPose2D(o, p.x, p.y, b->GetAngle(), L.swing);
        // Only this write changes the object's own values (a body's below it come later).
        L.ownVersion = o.transform.Version();
        wrote = true;
    }
    // The pose sync just before the step left every body's record current: only writes here
    // can have made one stale, and only the chains above bodies that hang below other bodies.
    if (!wrote) return;
    if (!nestingKnown_) {
        nested_ = false;
        for (RigidBody* rb : bodies_)
            if (FindBodyAbove(rb->GetSceneObject())) nested_ = true;
        nestingKnown_ = true;
    }
    if (!nested_) return;
    // After all writes, so a child body does not mistake its parent's write for a teleport.
    for (RigidBody* rb : writeOrder_) {
        auto& L = rb->GetLink();
        SceneObject& o = rb->GetSceneObject();
        L.parentChain = o.Parent() ? ChainVersion(*o.Parent()) : 0;
    }
}

// ---- trigger contacts -------------------------------------------------------------------

void PhysicsWorld::PairBegan(Collider& a, Collider& b) {
    const std::uint64_t key = PairKey(a, b);
    PairState& p = pairs_[key];
    if (!p.touchedThisStep) {
        p.touchedThisStep = true;
        touched_.push_back({key, Ref<Collider>(&a), Ref<Collider>(&b)});
    }
    ++p.count;
}

void PhysicsWorld::PairEnded(Collider& a, Collider& b) {
    const std::uint64_t key = PairKey(a, b);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    if (it->second.count > 0) --it->second.count;
    if (it->second.count == 0) maybeEnded_.push_back(key);
}

std::size_t PhysicsWorld::TouchingTriggerPairs() const {
    std::size_t n = 0;
    for (auto& [key, p] : pairs_)
        if (p.count > 0) ++n;
    return n;
}

void PhysicsWorld::DeliverContacts() {
    // An entry is a pair that touches after the step and had not been delivered: shapes of one
    // pair that take over from each other (a trigger sliding along rope segments, a capsule's
    // circles) or a rebuild between steps do not make a second entry.
    deliveries_.clear();
    for (Touch& t : touched_) {
        auto it = pairs_.find(t.key);
        if (it == pairs_.end()) continue;
        it->second.touchedThisStep = false;
        if (it->second.count > 0 && !it->second.touching) {
            it->second.touching = true;
            deliveries_.push_back(std::move(t));
        }
    }
    touched_.clear();
    for (std::uint64_t key : maybeEnded_) {
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.count == 0 && !it->second.touchedThisStep)
            pairs_.erase(it);
    }
    maybeEnded_.clear();
    if (deliveries_.empty()) return;

    // Handlers may destroy, disable or create anything: hold handles, check them before each
    // call, and work on a list of our own.
    std::vector<Touch> batch = std::move(deliveries_);
    deliveries_.clear();
    std::vector<Ref<Component>> receivers;
    for (const Touch& t : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? t.a : t.b).Get();
            Collider* other = (side == 0 ? t.b : t.a).Get();
            if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled())
                break;
            receivers.clear();
            for (auto& comp : self->GetSceneObject().Components())
                receivers.emplace_back(comp.get());
            const Ref<Collider> otherRef = side == 0 ? t.b : t.a;
            for (auto& r : receivers) {
                Component* comp = r.Get();
                Collider* o = otherRef.Get();
                if (!o) break;
                if (comp && comp->IsActiveAndEnabled()) comp->OnTriggerContact(*o);
            }
        }
    }
}

}  // namespace Engine

// ---- Box2D's profiling timers -------------------------------------------------------------
//
// b2World::Step times its phases with b2Timer for b2World::GetProfile, which nothing here
// reads: each timer is a gettimeofday, about ten a step, and in a world at rest they were over
// a quarter of the step. Debian's Box2D is a shared library that calls these members through
// its PLT, so the program's own definitions take their place: the timers read nothing and
// the profile stays zero. The simulation never looks at them, so every result is the same.
// The browser build compiles Box2D itself, for a platform on which its timers already read
// nothing.
#if !defined(__EMSCRIPTEN__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
