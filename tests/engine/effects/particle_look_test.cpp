// The particles a renderer draws come from the effect's timeline alone: born evenly over the
// emission, each living its lifetime, gone after a clear, spread the same way every run.

#include <gtest/gtest.h>

#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/platform/application.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"

namespace {

using Engine::ParticleSystem;

std::vector<ParticleSystem::Particle> Out(const ParticleSystem& p) {
    std::vector<ParticleSystem::Particle> out;
    p.ForEachParticle([&](const ParticleSystem::Particle& q) { out.push_back(q); });
    return out;
}

class Particles : public testing::Test {
protected:
    Particles() {
        Engine::SceneObject& o = Engine::SceneObject::Create("effect");
        o.transform.SetPosition({3.0f, 4.0f, 0.0f});
        o.SetActive(false);  // so that it comes to life with the values below
        burst = &o.AddComponent<ParticleSystem>();
        burst->playOnAwake = false;
        burst->duration = 0.5f;
        burst->startLifetime = 1.0f;
        burst->emissionCount = 10;
        burst->startSize = 1.0f;
        burst->endSize = 0.0f;
        o.SetActive(true);
    }
    Engine::Application app;  // 60 fps
    ParticleSystem* burst = nullptr;
};

TEST_F(Particles, BornOverTheEmissionAndGoneAfterTheirLifetime) {
    EXPECT_TRUE(Out(*burst).empty()) << "not played";
    burst->Play();
    struct Case {
        int frames;  // run before counting
        std::size_t alive;
    };
    // Born at 0, 0.05, ... 0.45 s; each lives 1 s.
    const Case cases[] = {{0, 1}, {6, 3}, {24, 10}, {24, 10}, {9, 8}, {30, 0}};
    int at = 0;
    for (const Case& c : cases) {
        app.RunFrames(c.frames);
        at += c.frames;
        SCOPED_TRACE(at);
        EXPECT_EQ(Out(*burst).size(), c.alive);
    }
}

TEST_F(Particles, ClearRemovesWhatIsOutAndTheSpreadIsTheSameEveryRun) {
    burst->Play();
    app.RunFrames(12);
    const auto first = Out(*burst);
    ASSERT_EQ(first.size(), 5u);
    for (const auto& p : first) {
        EXPECT_LE(p.size, 1.0f);
        EXPECT_GT(p.color.a, 0.0f);
    }
    EXPECT_LT(first.front().size, first.back().size) << "the oldest has shrunk most";
    EXPECT_EQ(Out(*burst)[2].position, first[2].position);
    // Nothing of the game's random numbers is used: drawing never changes a match.
    Engine::Random::InitState(7);
    const std::int32_t plain = Engine::Random::Range(0, 1 << 30);
    Engine::Random::InitState(7);
    (void)Out(*burst);
    EXPECT_EQ(Engine::Random::Range(0, 1 << 30), plain);
    burst->Clear();
    EXPECT_TRUE(Out(*burst).empty());
    app.RunFrames(6);
    EXPECT_EQ(Out(*burst).size(), 2u) << "emission goes on after a clear";
}

}  // namespace
