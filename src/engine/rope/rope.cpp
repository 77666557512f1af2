/*
 * Simulates a rope as a chain of Box2D boxes joined end to end, with its two ends pinned to
 * targets and a distance limit between the bodies that hold them. SyncWithWorld drives it: it
 * rebuilds the chain when a value changed, rebinds dirty ends, then renews the limit, which needs
 * both ends settled. RebindEnd does the same for one end at once, or marks it dirty when the world
 * cannot be edited. ReleaseFromWorld destroys the Box2D objects, while ForgetWorld just drops the
 * pointers to them.
 */
#include "engine/rope/rope.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/physics/world_pose.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
constexpr float kMinLength = 0.01f;
// Without this floor a thickness of 0 would give the boxes no area and make Build divide by zero
// for the density.
float Thickness(float t) {
    return std::max(t, 2.0f * b2_linearSlop);
}
}  // namespace

Rope::~Rope() {
    // Before Collider's destructor, which would release only a plain collider's shapes.
    if (GetLink().world) GetLink().world->Remove(*this);
}

bool Rope::IsEndBound(RopeEnd end) const {
    const End& e = state_.ends[static_cast<int>(end)];
    // `bound` can outlast the joint, which Box2D frees along with either of its bodies, so both
    // are asked.
    return e.bound && e.joint.Alive();
}

const b2Body* Rope::BoundBody(RopeEnd end) const {
    // Once the joint is gone the stored body may be gone too, so it is not handed out.
    return IsEndBound(end) ? state_.ends[static_cast<int>(end)].body : nullptr;
}

bool Rope::IsEndOnAnchor(RopeEnd end) const {
    return IsEndBound(end) && state_.ends[static_cast<int>(end)].anchor != nullptr;
}

// With several candidates for one end the last one found wins. `leaving` is passed over even if it
// still looks active.
RopeAttachment* Rope::ChooseAttachment(RopeEnd end, const RopeAttachment* leaving) const {
    RopeAttachment* chosen = nullptr;
    for (RopeAttachment* a : GetSceneObject().GetComponentsInChildren<RopeAttachment>()) {
        if (a == leaving || a->End() != end || !a->IsActiveAndEnabled() || !a->Target()) continue;
        // The search covers children, so an attachment found there may belong to another rope.
        if (a->GetRope() != this) continue;
        chosen = a;
    }
    return chosen;
}

bool Rope::ValuesChanged() const {
    const Built& b = state_.built;
    return b.restLength != restLength || b.segmentCount != segmentCount ||
           b.thickness != thickness || b.massPerLength != massPerLength || b.damping != damping ||
           b.friction != friction || b.bounciness != bounciness || b.trigger != isTrigger;
}

void Rope::Build(PhysicsWorld& world) {
    const int n = std::max(segmentCount, 1);
    const float length = std::max(restLength, kMinLength);
    const float segment = length / static_cast<float>(n);
    const float half = segment * 0.5f;
    const float thick = Thickness(thickness);

    // Laid straight between the two targets when they are known, so the rope starts close to
    // how it will hang; a target nearer than the rest length makes the links start overlapped.
    const SceneObject& self = GetSceneObject();
    const RopeAttachment* first = ChooseAttachment(RopeEnd::First, nullptr);
    const RopeAttachment* last = ChooseAttachment(RopeEnd::Last, nullptr);
    // Without a first target the rope starts at its own object.
    const glm::vec3 s3 = ComputeWorldPose(first ? *first->Target() : self).position;
    const b2Vec2 start(s3.x, s3.y);
    b2Vec2 dir(0.0f, -1.0f);
    float spacing = segment;
    if (last) {
        const glm::vec3 e3 = ComputeWorldPose(*last->Target()).position;
        const b2Vec2 d(e3.x - start.x, e3.y - start.y);
        const float len = d.Length();
        // A target almost on the start gives no usable direction, so the rope keeps hanging
        // straight down.
        if (len > 1e-4f) {
            dir = (1.0f / len) * d;
            // Length 4 in 4 links with a target 2 away spaces the centres 0.5 apart, though links
            // are 1 long; a target 10 away keeps 1, and the chain starts short of it.
            spacing = std::min(len, length) / static_cast<float>(n);
        }
    }
    // For dir (1, 0) this is atan2(1, 0), a quarter turn counter-clockwise, which takes (0, -1) to
    // (1, 0).
    const float angle = std::atan2(dir.x, -dir.y);  // turns the segment's -y onto `dir`

    b2PolygonShape box;
    box.SetAsBox(thick * 0.5f, half);
    b2FixtureDef fd;
    fd.shape = &box;
    // A link's area is thick × segment, so its mass comes to massPerLength × segment whatever the
    // thickness: 0.5 per unit on a 0.2 link is 0.1.
    fd.density = massPerLength / thick;
    fd.friction = std::max(friction, 0.0f);
    fd.restitution = std::max(bounciness, 0.0f);
    fd.isSensor = isTrigger;
    // Stored as a Collider pointer, so it has to be read back as one and not as a Rope.
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Collider*>(this));

    b2World& b2 = world.B2();
    state_.segments.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // The half step puts the body's centre, not its top, half a spacing from the start.
        bd.position = start + (spacing * (static_cast<float>(i) + 0.5f)) * dir;
        bd.angle = angle;
        bd.linearDamping = std::max(damping, 0.0f);
        bd.angularDamping = std::max(damping, 0.0f);
        b2Body* body = b2.CreateBody(&bd);
        body->CreateFixture(&fd);
        state_.segments.push_back(body);
    }
    // Pins the bottom of each link to the top of the next; n links take n - 1 joints.
    for (int i = 0; i + 1 < n; ++i) {
        b2RevoluteJointDef jd;
        jd.bodyA = state_.segments[static_cast<std::size_t>(i)];
        jd.bodyB = state_.segments[static_cast<std::size_t>(i) + 1];
        jd.localAnchorA.Set(0.0f, -half);
        jd.localAnchorB.Set(0.0f, half);
        jd.collideConnected = false;
        b2.CreateJoint(&jd);  // freed with the segments
    }
    state_.segmentHalf = half;
    // Keeps the fields as set, not as clamped, because ValuesChanged compares them with the
    // fields. Clamped values would look changed at each sync and rebuild the rope over and over.
    state_.built = {restLength, thickness,  massPerLength, damping,
                    friction,   bounciness, segmentCount,  isTrigger};
    GetLink().layer = self.layer;
    // The ends are not bound here; SyncWithWorld does that right after building.
    for (End& e : state_.ends) e.dirty = true;
    state_.limitDirty = true;
}

void Rope::UnbindEnd(PhysicsWorld& world, int index) {
    End& e = state_.ends[static_cast<std::size_t>(index)];
    // The limit hangs on the body this end is letting go of.
    if (e.bound) state_.limitDirty = true;
    // The joint goes before the anchor, since Box2D frees a body's joints together with the body.
    world.DestroyJoint(e.joint);
    if (e.anchor) world.B2().DestroyBody(e.anchor);
    e.anchor = nullptr;
    e.body = nullptr;
    e.target.Reset();
    e.bound = false;
}

void Rope::BindEnd(PhysicsWorld& world, int index, const RopeAttachment* leaving) {
    End& e = state_.ends[static_cast<std::size_t>(index)];
    // Read before UnbindEnd clears it.
    const bool wasBound = e.bound;
    UnbindEnd(world, index);
    e.dirty = false;
    RopeAttachment* a = ChooseAttachment(static_cast<RopeEnd>(index), leaving);
    // The end then hangs free and is no longer dirty, so SyncWithWorld leaves it alone until
    // something marks it again, as RebindEnd or a rebuild does.
    if (!a) {
        // AllowsContact kept the links from touching the old target's body; that pair has to be
        // decided anew.
        if (wasBound) RefilterSegments();
        return;
    }
    SceneObject& target = *a->Target();
    const glm::vec3 at = ComputeWorldPose(target).position;
    b2Body* holder = nullptr;
    if (RigidBody* rb = world.FindBody(target)) {
        world.SyncBodyPose(*rb);  // its Box2D pose must be where its object is
        holder = rb->B2Body();
    } else {
        b2BodyDef bd;
        // Kinematic, so neither gravity nor the rope's pull moves it; SyncWithWorld places it.
        bd.type = b2_kinematicBody;
        bd.position.Set(at.x, at.y);
        e.anchor = world.B2().CreateBody(&bd);
        e.targetChain = ChainVersion(target);
        target.WatchPlacement();  // the anchor follows it
        holder = e.anchor;
    }
    b2Body* segment = index == 0 ? state_.segments.front() : state_.segments.back();
    b2RevoluteJointDef jd;
    jd.bodyA = segment;
    jd.bodyB = holder;
    // The first end pins the top of the first link, the last end the bottom of the last one.
    jd.localAnchorA.Set(0.0f, index == 0 ? state_.segmentHalf : -state_.segmentHalf);
    // The target's position in the holder's own frame; for a fresh anchor that is its origin.
    jd.localAnchorB = holder->GetLocalPoint(b2Vec2(at.x, at.y));
    jd.collideConnected = false;
    world.CreateJoint(jd, e.joint);
    // Creating a joint does not wake its bodies, and a sleeping pair would not react to it.
    segment->SetAwake(true);
    holder->SetAwake(true);
    e.body = holder;
    e.localAnchor = {jd.localAnchorB.x, jd.localAnchorB.y};
    e.target = &target;
    e.bound = true;
    state_.limitDirty = true;
    RefilterSegments();
}

void Rope::RebuildLimit(PhysicsWorld& world) {
    // Cleared before the early returns: having no limit is a settled result as well.
    state_.limitDirty = false;
    world.DestroyJoint(state_.limit);
    const End& top = state_.ends[0];
    const End& bottom = state_.ends[1];
    if (!top.bound || !bottom.bound || !top.joint.Alive() || !bottom.joint.Alive()) return;
    // Both ends on one body keep a fixed distance, and Box2D does not accept a joint from a body
    // to itself.
    if (top.body == bottom.body) return;
    // A joint moves dynamic bodies alone, so between two others the limit could do nothing.
    if (top.body->GetType() != b2_dynamicBody && bottom.body->GetType() != b2_dynamicBody) return;
    // A pure length limit: free to come closer, never further than the rest length. It joins
    // the bound bodies themselves, so a rebind must move it too or the old load stays hung.
    b2DistanceJointDef jd;
    jd.bodyA = top.body;
    jd.bodyB = bottom.body;
    jd.localAnchorA.Set(top.localAnchor.x, top.localAnchor.y);
    jd.localAnchorB.Set(bottom.localAnchor.x, bottom.localAnchor.y);
    jd.length = std::max(restLength, kMinLength);
    jd.minLength = 0.0f;
    jd.maxLength = jd.length;
    jd.stiffness = 0.0f;
    jd.damping = 0.0f;
    jd.collideConnected = true;  // a limit must not change what touches what
    world.CreateJoint(jd, state_.limit);
}

// Box2D keeps its filter decision for pairs already in contact. Refilter makes it ask again, which
// is needed whenever the answer of AllowsContact or the layer changes.
void Rope::RefilterSegments() {
    for (b2Body* s : state_.segments)
        for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void Rope::RebindEnd(RopeEnd end, const RopeAttachment* leaving) {
    const int i = static_cast<int>(end);
    PhysicsWorld* world = GetLink().world;
    if (world) world->NoteEdit();
    // Box2D is locked during a step and refuses new bodies and joints, so the end waits for the
    // next SyncWithWorld.
    if (!world || !IsBuilt() || world->IsStepping()) {
        state_.ends[static_cast<std::size_t>(i)].dirty = true;
        return;
    }
    BindEnd(*world, i, leaving);
    if (state_.limitDirty) RebuildLimit(*world);
}

void Rope::SyncWithWorld(PhysicsWorld& world) {
    // The links are laid out straight again by Build, so changing a value loses the rope's current
    // shape and motion.
    if (IsBuilt() && ValuesChanged()) ReleaseFromWorld(world);
    if (!IsBuilt()) Build(world);
    for (int i = 0; i < 2; ++i) {
        End& e = state_.ends[static_cast<std::size_t>(i)];
        if (!e.dirty && e.bound) {
            SceneObject* target = e.target.Get();
            if (!e.joint.Alive() || !target) {
                // Its body went (Box2D freed the joint with it) or the target was destroyed.
                e.dirty = true;
            } else if (e.anchor && world.FindBody(*target)) {
                // A body appeared on the target (added, or its object active again): the end
                // moves from the stand-in anchor to it.
                e.dirty = true;
            } else if (e.anchor) {
                const std::uint64_t chain = ChainVersion(*target);
                // The pose is worked out again just when the version differs, so a target at rest
                // costs one comparison.
                if (chain != e.targetChain) {
                    const glm::vec3 at = ComputeWorldPose(*target).position;
                    e.anchor->SetTransform(b2Vec2(at.x, at.y), 0.0f);
                    e.targetChain = chain;
                    // SetTransform on the anchor does not wake what hangs from it.
                    for (b2Body* s : state_.segments) s->SetAwake(true);
                }
            }
        }
        // Both ends are handled before the limit below, which reads their bodies and local
        // anchors.
        if (e.dirty) BindEnd(world, i, nullptr);
    }
    if (state_.limitDirty ||
        (state_.limit.Alive() == false && IsEndBound(RopeEnd::First) && IsEndBound(RopeEnd::Last)))
        RebuildLimit(world);
    const int layer = GetSceneObject().layer;
    if (layer != GetLink().layer) {
        GetLink().layer = layer;
        RefilterSegments();
    }
}

// Mirrors the conditions of SyncWithWorld: a new reason to do work there needs a test here too, or
// a still rope will miss it.
bool Rope::UpToDateWhileStill() const {
    // SyncWithWorld's work when nothing has moved: a rebuild, a rebind, the limit, the layer.
    if (!IsBuilt() || state_.limitDirty || state_.ends[0].dirty || state_.ends[1].dirty ||
        GetLink().object->layer != GetLink().layer || ValuesChanged())
        return false;
    // A missing limit is in order as long as an end hangs free.
    return state_.limit.Alive() || !IsEndBound(RopeEnd::First) || !IsEndBound(RopeEnd::Last);
}

void Rope::ReleaseFromWorld(PhysicsWorld& world) {
    world.DestroyJoint(state_.limit);
    for (int i = 0; i < 2; ++i) {
        UnbindEnd(world, i);
        // Set after UnbindEnd, so the next sync binds the ends to the new links.
        state_.ends[static_cast<std::size_t>(i)].dirty = true;
    }
    for (b2Body* s : state_.segments) world.B2().DestroyBody(s);  // their joints go with them
    state_.segments.clear();
    state_.limitDirty = true;
}

// Makes no Box2D calls, so it suits bodies and joints that are already freed. Clearing the joint
// and anchor pointers matters: UnbindEnd runs at the next bind and would otherwise destroy them a
// second time.
void Rope::ForgetWorld() {
    for (End& e : state_.ends) {
        e.joint.joint = nullptr;
        e.anchor = nullptr;
        e.body = nullptr;
        e.bound = false;
        e.dirty = true;
    }
    state_.limit.joint = nullptr;
    state_.segments.clear();
    state_.limitDirty = true;
    Collider::ForgetWorld();
}

bool Rope::AllowsContact(const Collider& other) const {
    if (&other == this) return false;  // its own segments
    // The bodies its ends hold are targets' rigid bodies (the anchors that stand in for the
    // others have no shapes), so the other collider's body tells.
    const RigidBody* rb = other.AttachedRigidBody();
    // A collider without a rigid body cannot be what an end holds.
    if (!rb) return true;
    // The links nearest an end overlap the body they are pinned to; contacts there would push
    // against the joint.
    for (const End& e : state_.ends)
        if (e.bound && e.joint.Alive() && e.body == rb->B2Body()) return false;
    return true;
}

// Gives one point more than there are links: the top of each, then the bottom of the last. All
// take z from the rope's object, as Box2D has none.
void Rope::GetPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    const float z = ComputeWorldPose(GetSceneObject()).position.z;
    if (IsBuilt()) {
        const float h = state_.segmentHalf;
        for (b2Body* s : state_.segments) {
            const b2Vec2 p = s->GetWorldPoint(b2Vec2(0.0f, h));
            out.emplace_back(p.x, p.y, z);
        }
        const b2Vec2 p = state_.segments.back()->GetWorldPoint(b2Vec2(0.0f, -h));
        out.emplace_back(p.x, p.y, z);
        return;
    }
    // Not built yet: a straight line down from the object. Rest length 2 in 4 links gives 5
    // points, 0.5 apart.
    const int n = std::max(segmentCount, 1);
    const float step = std::max(restLength, kMinLength) / static_cast<float>(n);
    const glm::vec3 top = ComputeWorldPose(GetSceneObject()).position;
    for (int i = 0; i <= n; ++i) out.emplace_back(top.x, top.y - step * static_cast<float>(i), z);
}

// The two anchors of a pin joint should coincide, so the largest distance between them shows how
// far the rope is being pulled apart. The length limit is not counted, and an unbuilt rope gives
// 0.
float Rope::MaxJointGap() const {
    float gap = 0.0f;
    const float h = state_.segmentHalf;
    for (std::size_t i = 0; i + 1 < state_.segments.size(); ++i) {
        const b2Vec2 a = state_.segments[i]->GetWorldPoint(b2Vec2(0.0f, -h));
        const b2Vec2 b = state_.segments[i + 1]->GetWorldPoint(b2Vec2(0.0f, h));
        gap = std::max(gap, (a - b).Length());
    }
    for (const End& e : state_.ends)
        if (e.bound && e.joint.Alive()) {
            const b2Joint* j = e.joint.joint;
            gap = std::max(gap, (j->GetAnchorA() - j->GetAnchorB()).Length());
        }
    return gap;
}

// Allocates a new vector per call; GetPoints can reuse the caller's.
std::vector<glm::vec3> Rope::Points() const {
    std::vector<glm::vec3> out;
    GetPoints(out);
    return out;
}

}  // namespace Engine
