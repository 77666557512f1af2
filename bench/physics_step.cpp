// One fixed step of a two-side formation world through our physics (PhysicsWorld::FixedStep:
// sync, b2World::Step, write-back, contact delivery) against Box2D's own b2World::Step on a
// copy of the very same bodies, fixtures and joints. The ratio of the two is printed; the goal
// is at most 1.15.
//
// Per side: a root rope from the side container, 6 planks on 6 ropes of 12 segments (a root
// plank, two below it, three below those), units hanging on short one-segment ropes from the
// 7 free plank ends, one of them replaced by a decoy, and two dropped units falling; in all 12
// support ropes (plus the units' short hanging ropes, 26 rope actors), 12 planks, 16 units,
// 2 decoys, 1 steered projectile crossing the field and a kill plane below. Both runs take the same
// number of steps from the same start, so they average over the same stretch of the simulation
// (swinging, settling, falling).
//
// Then the same world once it has come to rest, as formations spend most of a match: the
// projectile parked, everything asleep, and only what physics does not simulate moving (a
// camera gliding, as the views do every frame). Our step should then cost little more than
// Box2D's own step of a sleeping world.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/application.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "internal/physics_access.h"
#include "support/timing_reporter.h"

using namespace Engine;

namespace {

constexpr int kSteps = 1500;  // 30 s of game time per run

SceneObject& Make(const std::string& name, glm::vec3 p, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform.SetPosition(p);
    return o;
}

SceneObject& Plank(SceneObject& side, glm::vec3 at) {
    SceneObject& p = Make("Bar", at, &side);
    p.AddComponent<RigidBody>().mass = 3.0f;
    p.AddComponent<BoxCollider>().size = {1.6f, 0.15f, 0.3f};
    Make("posLeft", at + glm::vec3(-0.7f, 0, 0), &p);
    Make("posRight", at + glm::vec3(0.7f, 0, 0), &p);
    return p;
}

Rope& SupportRope(SceneObject& side, SceneObject& top, SceneObject& bottom) {
    SceneObject& r = Make("Vines", top.transform.Position(), &side);
    Rope& rope = r.AddComponent<Rope>();
    rope.restLength = 1.0f;
    rope.segmentCount = 12;
    rope.isTrigger = true;
    SceneObject& obi = r.CreateChild("obiTrans");
    obi.AddComponent<RopeAttachment>(RopeEnd::First, &top);
    obi.AddComponent<RopeAttachment>(RopeEnd::Last, &bottom);
    return rope;
}

SceneObject& Unit(SceneObject& side, glm::vec3 at) {
    SceneObject& u = Make("Army", at, &side);
    u.AddComponent<RigidBody>().mass = 2.0f;
    auto& c = u.AddComponent<CapsuleCollider>();
    c.radius = 0.25f;
    c.height = 1.2f;
    return u;
}

// A unit (or decoy) hung from a plank end point by the end point's short rope.
void HangFrom(SceneObject& end, SceneObject& load) {
    Rope& rope = end.AddComponent<Rope>();
    rope.restLength = 0.4f;
    rope.segmentCount = 1;
    rope.isTrigger = true;
    end.AddComponent<RopeAttachment>(RopeEnd::First, &end);
    end.AddComponent<RopeAttachment>(RopeEnd::Last, &load);
}

void BuildSide(float x, float facing) {
    SceneObject& bough = Make("Bough", {x, 8, 0});
    SceneObject& side = Make("Position", {x, 8, 0}, &bough);
    SceneObject& p0 = Plank(side, {x, 7, 0});
    SupportRope(side, side, p0);
    auto end = [](SceneObject& plank, bool left) -> SceneObject& {
        return *plank.FindChild(left ? "posLeft" : "posRight");
    };
    auto below = [&](SceneObject& plank, bool left) -> SceneObject& {
        SceneObject& e = end(plank, left);
        SceneObject& p = Plank(side, e.transform.Position() + glm::vec3(0, -1, 0));
        SupportRope(side, e, p);
        return p;
    };
    SceneObject& p1 = below(p0, true);
    SceneObject& p2 = below(p0, false);
    SceneObject& p3 = below(p1, true);
    SceneObject& p4 = below(p1, false);
    SceneObject& p5 = below(p2, true);
    SceneObject* frees[] = {&end(p2, false), &end(p3, true), &end(p3, false), &end(p4, true),
                            &end(p4, false), &end(p5, true), &end(p5, false)};
    for (int i = 0; i < 7; ++i) {
        SceneObject& e = *frees[i];
        const glm::vec3 at = e.transform.Position() + glm::vec3(0, -0.4f, 0);
        if (i == 3) {  // a unit that dropped: a decoy hangs in its place
            SceneObject& decoy = Make("FakeShepre", at);
            decoy.AddComponent<RigidBody>().mass = 1.4f;
            decoy.AddComponent<SphereCollider>().radius = 0.2f;
            HangFrom(e, decoy);
            Unit(side, at + glm::vec3(0.2f * facing, -1.5f, 0));
        } else {
            HangFrom(e, Unit(side, at));
        }
    }
    Unit(side, {x + 2.5f * facing, 2, 0});  // the second dropped unit
}

struct OurWorld {
    std::unique_ptr<Application> app;
    PhysicsWorld* world = nullptr;
    SceneObject* stone = nullptr;

    OurWorld() : app(std::make_unique<Application>()) {
        BuildSide(-4.0f, -1.0f);
        BuildSide(4.0f, 1.0f);
        SceneObject& plane = Make("PlaneCheck", {0, -20, 0});
        auto& kill = plane.AddComponent<BoxCollider>();
        kill.size = {200, 20, 1};
        kill.isTrigger = true;
        stone = &Make("Stone", {-8, 3, 0});
        auto& rb = stone->AddComponent<RigidBody>();
        rb.gravityScale = 0.0f;
        auto& s = stone->AddComponent<SphereCollider>();
        s.radius = 0.2f;
        s.isTrigger = true;
        world = &Scenes::Current().GetOrAddSystem<PhysicsWorld>();
        world->FixedStep(Physics::FixedDeltaTime());  // builds ropes and fixtures
    }
    static glm::vec3 StonePosition(int step) {
        const float t =
            static_cast<float>(step % 400) * 0.04f;  // back and forth through both sides
        return {-8.0f + t, 3.0f + 1.5f * std::sin(t), 0.0f};
    }
    void Step(int i) {
        stone->transform.SetPosition(StonePosition(i));
        world->FixedStep(Physics::FixedDeltaTime());
    }
};

// Our world keeps a rope off its own segments and off the bodies its ends hold; the copy gets
// the same rule as a plain Box2D contact filter, so both worlds have the same contacts.
class RopeFilter : public b2ContactFilter {
public:
    std::map<const b2Body*, int> ropeOf;              // segment -> rope
    std::map<int, std::vector<const b2Body*>> bound;  // rope -> bodies its ends hold
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return Allowed(a->GetBody(), b->GetBody()) && Allowed(b->GetBody(), a->GetBody());
    }

private:
    bool Allowed(const b2Body* mine, const b2Body* other) const {
        auto it = ropeOf.find(mine);
        if (it == ropeOf.end()) return true;
        auto jt = ropeOf.find(other);
        if (jt != ropeOf.end() && jt->second == it->second) return false;
        auto bt = bound.find(it->second);
        return bt == bound.end() ||
               std::find(bt->second.begin(), bt->second.end(), other) == bt->second.end();
    }
};

// A bare Box2D world holding a copy of our world's bodies, fixtures and joints.
struct BareWorld {
    std::unique_ptr<b2World> world;
    RopeFilter filter;
    b2Body* stone = nullptr;

    explicit BareWorld(b2World& src, b2Body* srcStone) {
        world = std::make_unique<b2World>(src.GetGravity());
        std::map<const b2Body*, b2Body*> map;
        for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.gravityScale = b->GetGravityScale();
            d.fixedRotation = b->IsFixedRotation();
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            b2Body* c = world->CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                c->CreateFixture(&fd);
            }
            b2MassData md;
            b->GetMassData(&md);
            if (d.type == b2_dynamicBody) c->SetMassData(&md);
            map[b] = c;
        }
        int ropeIndex = 0;
        for (Rope* rope : FindActive<Rope>()) {
            for (b2Body* seg : rope->Segments()) filter.ropeOf[map[seg]] = ropeIndex;
            for (RopeEnd e : {RopeEnd::First, RopeEnd::Last})
                if (const b2Body* b = rope->BoundBody(e)) filter.bound[ropeIndex].push_back(map[b]);
            ++ropeIndex;
        }
        world->SetContactFilter(&filter);
        // Joints: oldest first, as they were made.
        std::vector<b2Joint*> joints;
        for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
            b2Joint* j = *it;
            if (j->GetType() == e_revoluteJoint) {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = map[r->GetBodyA()];
                d.bodyB = map[r->GetBodyB()];
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.collideConnected = r->GetCollideConnected();
                world->CreateJoint(&d);
            } else if (j->GetType() == e_distanceJoint) {
                auto* r = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = map[r->GetBodyA()];
                d.bodyB = map[r->GetBodyB()];
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength();
                d.minLength = r->GetMinLength();
                d.maxLength = r->GetMaxLength();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                d.collideConnected = r->GetCollideConnected();
                world->CreateJoint(&d);
            }
        }
        stone = map[srcStone];
    }
    void Step(int i) {
        const glm::vec3 p = OurWorld::StonePosition(i);
        stone->SetTransform(b2Vec2(p.x, p.y), 0.0f);
        stone->SetAwake(true);
        world->Step(Physics::FixedDeltaTime(), Physics::kVelocityIterations,
                    Physics::kPositionIterations);
    }
};

void BM_OurPhysicsStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        OurWorld w;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) w.Step(i);
        state.PauseTiming();
        w.app.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_BareBox2DStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<OurWorld>();
        BareWorld bare(PhysicsAccess::B2(*w->world),
                       PhysicsAccess::Body(*w->stone->GetComponent<RigidBody>()));
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) bare.Step(i);
        state.PauseTiming();
        w->app.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// Settled once, then stepped by every iteration: a world asleep stays as it is.
struct RestingWorld {
    OurWorld ours;
    std::unique_ptr<BareWorld> bare;
    SceneObject* camera = nullptr;
    int asleep = 0, bodies = 0;

    RestingWorld() {
        ours.stone->transform.SetPosition({-30.0f, 3.0f, 0.0f});  // parked clear of everything
        // This formation has no layer that keeps its pieces from jostling, so it never quite
        // settles by itself: after a while it is put to sleep where it hangs, as the game's
        // formations come to sleep at rest.
        for (int i = 0; i < 500; ++i) ours.world->FixedStep(Physics::FixedDeltaTime());
        for (b2Body* b = PhysicsAccess::B2(*ours.world).GetBodyList(); b; b = b->GetNext())
            b->SetAwake(false);
        for (int i = 0; i < 3; ++i) ours.world->FixedStep(Physics::FixedDeltaTime());
        camera = &Make("Main Camera", {0, 0, -10});
        bare = std::make_unique<BareWorld>(PhysicsAccess::B2(*ours.world),
                                           PhysicsAccess::Body(*ours.stone->GetComponent<RigidBody>()));
        for (b2Body* b = PhysicsAccess::B2(*ours.world).GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) {
                ++bodies;
                asleep += b->IsAwake() ? 0 : 1;
            }
    }
    void Step(int i) {
        camera->transform.SetPosition({0.01f * static_cast<float>(i % 200), 0.0f, -10.0f});
        ours.world->FixedStep(Physics::FixedDeltaTime());
    }
    void BareStep() {
        bare->world->Step(Physics::FixedDeltaTime(), Physics::kVelocityIterations,
                          Physics::kPositionIterations);
    }
};

// Made by the first benchmark that needs it, gone before the program ends (one Application
// at a time, and none left for the static destructors).
std::unique_ptr<RestingWorld> g_resting;
RestingWorld& Resting() {
    if (!g_resting) g_resting = std::make_unique<RestingWorld>();
    return *g_resting;
}

void BM_OurPhysicsStepAtRest(benchmark::State& state) {
    RestingWorld& w = Resting();
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) w.Step(i);
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_BareBox2DStepAtRest(benchmark::State& state) {
    RestingWorld& w = Resting();
    for (auto _ : state)
        for (int i = 0; i < kSteps; ++i) w.BareStep();
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK(BM_OurPhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_OurPhysicsStepAtRest)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_BareBox2DStepAtRest)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    Bench::TimingReporter reporter;
    if (!Bench::RunBenchmarks(argc, argv, reporter)) return 1;
    // Median real time of a repetition (kSteps steps, in ms) -> ns per step.
    const double ours = reporter.MedianReal("BM_OurPhysicsStep").value_or(0.0) * 1e6 / kSteps;
    const double bare = reporter.MedianReal("BM_BareBox2DStep").value_or(0.0) * 1e6 / kSteps;
    if (ours > 0 && bare > 0) {
        std::printf(
            "physics step, two-side formation: ours %.1f us, bare b2World::Step %.1f us, ratio "
            "%.3f (goal <= 1.15)\n",
            ours / 1000.0, bare / 1000.0, ours / bare);
    }
    const double oursRest =
        reporter.MedianReal("BM_OurPhysicsStepAtRest").value_or(0.0) * 1e6 / kSteps;
    const double bareRest =
        reporter.MedianReal("BM_BareBox2DStepAtRest").value_or(0.0) * 1e6 / kSteps;
    if (oursRest > 0 && bareRest > 0 && g_resting) {
        std::printf(
            "physics step, the same world at rest (%d of %d bodies asleep): ours %.2f us, bare "
            "b2World::Step %.2f us, ratio %.3f\n",
            g_resting->asleep, g_resting->bodies, oursRest / 1000.0, bareRest / 1000.0,
            oursRest / bareRest);
    }
    g_resting.reset();
    return 0;
}
