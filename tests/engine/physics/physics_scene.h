#pragma once
// A headless application with default physics settings, and small helpers to put bodies,
// colliders and trigger probes into its scene. Shared by the physics and rope tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace PhysicsTest {

using namespace Engine;

// Notes every trigger contact its object receives: "<this object>~<other collider's object>".
class TriggerProbe : public Cloneable<TriggerProbe> {
public:
    explicit TriggerProbe(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnTriggerContact(Collider& other) override {
        ++count;
        lastOther = &other;
        if (log_) log_->push_back(GetSceneObject().name + "~" + other.GetSceneObject().name);
        if (onContact) onContact(other);
    }
    int count = 0;
    Collider* lastOther = nullptr;
    std::function<void(Collider&)> onContact;

private:
    std::vector<std::string>* log_;
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { Physics::ResetSettings(); }
    ~PhysicsScene() override { Physics::ResetSettings(); }

    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.transform.SetPosition(position);
        return o;
    }
    RigidBody& Body(SceneObject& o, float mass = 1.0f) {
        auto& rb = o.AddComponent<RigidBody>();
        rb.mass = mass;
        return rb;
    }
    SphereCollider& Sphere(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& Box(SceneObject& o, glm::vec3 size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    // A wide static sensor, centred at `position`.
    SceneObject& Sensor(const std::string& name, glm::vec3 position, glm::vec3 size,
                        std::vector<std::string>* log) {
        SceneObject& o = Make(name, position);
        Box(o, size, true);
        o.AddComponent<TriggerProbe>(log);
        return o;
    }
    PhysicsWorld& World() { return Scenes::Current().GetOrAddSystem<PhysicsWorld>(); }
    // Exactly n physics steps, through the frame loop (fixed steps at 50 Hz in 60 Hz frames).
    void Steps(std::uint64_t n) {
        const std::uint64_t until = World().StepCount() + n;
        while (World().StepCount() < until) app.Frame();
    }
    double Seconds(std::uint64_t steps) const {
        return static_cast<double>(steps) * Physics::FixedDeltaTime();
    }

    Application app;
};

}  // namespace PhysicsTest
