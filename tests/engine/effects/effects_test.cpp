// Headless particle effects and sound sources: the timelines gameplay queries.

#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "engine/effects/sound_source.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

using namespace Engine;

TEST(ParticleSystem, AliveWhileEmittingAndUntilTheLastParticleDies) {
    Application app;
    auto& obj = SceneObject::Create("Fx");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 0.5f;
    ps.startLifetime = 1.0f;
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // Emission runs its 0.5 s and ends here, but a particle born at the very end still has its
    // full 1 s to live.
    app.RunSeconds(0.5);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // Now at 1.4 s, just short of the last possible death at 0.5 + 1.0 = 1.5 s; the next 0.1 s
    // reaches it.
    app.RunSeconds(0.9);
    EXPECT_TRUE(ps.IsAlive());
    app.RunSeconds(0.1);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, ClearEmptiesAFinishedEffectButNotARunningOne) {
    Application app;
    auto& obj = SceneObject::Create("Fx");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.duration = 0.5f;
    ps.startLifetime = 2.0f;
    ps.Play();
    app.RunSeconds(0.25);
    ps.Clear();
    EXPECT_TRUE(ps.IsAlive());  // still emitting
    app.RunSeconds(0.5);
    EXPECT_TRUE(ps.IsAlive());  // particles born after the clear
    // At 0.75 s emission is over, yet particles born up to 0.5 s could live until 2.5 s, so only
    // the clear can account for the effect being dead.
    ps.Clear();
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, WithChildrenReachesActiveChildrenOnly) {
    Application app;
    auto& root = SceneObject::Create("Fx");
    auto& child = root.CreateChild("Sparks");
    auto& off = root.CreateChild("Off");
    auto& rootPs = root.AddComponent<ParticleSystem>();
    auto& childPs = child.AddComponent<ParticleSystem>();
    auto& offPs = off.AddComponent<ParticleSystem>();
    // Deactivating ends the play that began when the component was added, so a false IsPlaying
    // below shows that Play(true) passed this child over.
    off.SetActive(false);
    for (auto* p : {&rootPs, &childPs, &offPs}) {
        p->playOnAwake = false;
        p->duration = 0.1f;
        p->startLifetime = 0.1f;
    }
    // At the 0.5 s check the root has been dead since 0.2 s, while the child's particles can last
    // until 1.1 s.
    childPs.startLifetime = 1.0f;
    rootPs.Play(true);
    EXPECT_TRUE(childPs.IsPlaying());
    EXPECT_FALSE(offPs.IsPlaying());
    app.RunSeconds(0.5);
    EXPECT_FALSE(rootPs.IsAlive(false));
    EXPECT_TRUE(rootPs.IsAlive(true));  // the child's particles live longer
    rootPs.Clear(true);
    EXPECT_FALSE(rootPs.IsAlive(true));
}

TEST(ParticleSystem, PlaysOnAwakeAndDeactivationEndsIt) {
    Application app;
    auto& obj = SceneObject::Create("Fx");
    auto& ps = obj.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.IsPlaying());
    obj.SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
    obj.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST(SoundSource, StopsByItselfAfterItsClipAndIgnoresTimeScale) {
    Application app;
    auto& obj = SceneObject::Create("Sfx");
    auto& s = obj.AddComponent<SoundSource>();
    EXPECT_FALSE(s.IsPlaying());  // no clip: playOnAwake had nothing to play
    s.clipLength = 0.5f;
    Time::SetTimeScale(0.0f);
    s.Play();
    // At 60 frames a second, 29 frames make about 0.483 s and the 30th completes the 0.5 s clip,
    // even with scaled time standing still.
    app.RunFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    app.RunFrames(1);
    EXPECT_FALSE(s.IsPlaying());
    Time::SetTimeScale(1.0f);
    s.loop = true;
    s.Play();
    // Two seconds is four times the clip length, so a source that did not loop would have stopped.
    app.RunFrames(120);
    EXPECT_TRUE(s.IsPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
}
