/*
 * Runs one physics scene twice from scratch and compares everything it recorded byte for byte.
 * RunScene resets the physics settings, builds the objects in a fresh Application, runs 360 frames
 * and returns the watched objects' positions and rotations and the rope points of each frame. Both
 * runs share one process, so state left over from the first would show up as a difference in the
 * second.
 */
#include <cstring>

#include "engine/physics/physics_scene.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_attachment.h"

namespace PhysicsTest {
namespace {

// A small match in miniature: two hanging loads, a thrown ball, a steered stone, a sensor
// that destroys what falls in, and a rope end moved to a new body half way through.
std::vector<float> RunScene() {
    // Comes before the Application, so both runs build their scene on the same settings, whatever
    // an earlier test changed.
    Physics::ResetSettings();
    Application app;
    std::vector<float> out;
    {
        auto make = [](const std::string& name, glm::vec3 p,
                       SceneObject* parent = nullptr) -> SceneObject& {
            SceneObject& o = SceneObject::Create(name, parent);
            o.transform.SetPosition(p);
            return o;
        };
        SceneObject& side = make("Position", {0, 6, 0});
        std::vector<SceneObject*> watched;
        std::vector<Rope*> ropes;
        std::vector<RopeAttachment*> lower;
        for (int i = 0; i < 2; ++i) {
            const float x = static_cast<float>(i) * 1.5f;
            SceneObject& load = make("load", {x + 0.3f, 4.6f, 0});
            auto& rb = load.AddComponent<RigidBody>();
            rb.mass = 2.0f + static_cast<float>(i);
            load.AddComponent<CapsuleCollider>().radius = 0.2f;
            SceneObject& ro = make("vine", {x, 6, 0}, &side);
            ropes.push_back(&ro.AddComponent<Rope>());
            ro.AddComponent<RopeAttachment>(RopeEnd::First, &side);
            lower.push_back(&ro.AddComponent<RopeAttachment>(RopeEnd::Last, &load));
            watched.push_back(&load);
        }
        SceneObject& plane = make("plane", {0, -8, 0});
        auto& box = plane.AddComponent<BoxCollider>();
        box.size = {60, 2, 1};
        box.isTrigger = true;
        auto& kill = plane.AddComponent<TriggerProbe>();
        // Destroy waits for the end of the frame, so the object is not freed in the middle of its
        // own contact callback.
        kill.onContact = [](Collider& other) { Destroy(other.GetSceneObject()); };

        SceneObject& ball = make("egg", {-4, 0, 0});
        ball.AddComponent<RigidBody>().AddImpulse({4.1f, 7.3f, 0});
        auto& bs = ball.AddComponent<SphereCollider>();
        bs.radius = 0.15f;
        bs.isTrigger = true;
        watched.push_back(&ball);
        SceneObject& stone = make("stone", {6, 2, 0});
        stone.AddComponent<RigidBody>().gravityScale = 0.0f;
        stone.AddComponent<SphereCollider>().isTrigger = true;
        watched.push_back(&stone);
        SceneObject* spare = &make("spare", {3, 4, 0});
        spare->AddComponent<RigidBody>().mass = 1.4f;
        spare->AddComponent<SphereCollider>().radius = 0.25f;
        watched.push_back(spare);

        // The loop reads these and not the raw pointers, since a Ref goes empty when the kill
        // plane takes its object. The order is that of the pushes: 0 and 1 are the loads, 2 the
        // ball, 3 the stone, 4 the spare.
        std::vector<Ref<SceneObject>> refs(watched.begin(), watched.end());
        for (int frame = 0; frame < 360; ++frame) {
            if (refs[3]) {
                // Depends on the frame number alone, so both runs steer alike: x goes from 6 at
                // frame 0 to -11.95 at frame 359.
                stone.transform.SetPosition({6.0f - 0.05f * static_cast<float>(frame),
                                             2.0f + 0.01f * static_cast<float>(frame), 0});
            }
            // Retargeted while the spare body is still falling, before the kill plane takes it.
            if (frame == 45) {
                EXPECT_TRUE(refs[4]) << "the spare body is still there to take the rope";
                if (refs[4]) lower[0]->SetTarget(spare);
            }
            app.Frame();
            for (auto& r : refs) {
                // A destroyed object adds nothing from then on. If it died a frame later in one
                // run, that run would be seven floats longer.
                if (!r) continue;
                const glm::vec3 p = r->transform.Position();
                const glm::quat q = r->transform.Rotation();
                out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
            for (Rope* rope : ropes)
                for (const glm::vec3& p : rope->Points()) out.insert(out.end(), {p.x, p.y});
        }
    }
    return out;
}

TEST(PhysicsDeterminism, SameSceneAndInputsGiveBitIdenticalPositions) {
    const std::vector<float> a = RunScene();
    const std::vector<float> b = RunScene();
    // Checked first, because the memcmp below reads a.size() floats from both.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 1000u);
    // Compares bits, not values: 0 and -0 count as different here, though == calls them equal.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace PhysicsTest
