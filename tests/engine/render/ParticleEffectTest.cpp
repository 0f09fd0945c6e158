/*
 * Runs particle effects frame by frame and checks how many particles live, how old they are and
 * how they look. Particles come from direct Emit calls, or from bursts and a rate once Play is
 * called, and stepping the engine ages them. MakeEffect supplies a one-second lifetime, which
 * tests rely on unless they set their own. Where a test counts emissions, lifetimes outlast the
 * run, so the live count equals the number emitted.
 */
#include "engine/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class ParticleEffectTest : public testing::EngineTest {
  protected:
    // The object is inactive while the settings are written, so activation already sees the wanted
    // capacity instead of the default.
    ParticleEffect& MakeEffect(int capacity = 10) {
        SceneObject& o = Create("Effect");
        o.SetActive(false);
        ParticleEffect& e = o.AddComponent<ParticleEffect>();
        e.maxParticles = capacity;
        e.startLifetime = 1.0f;
        o.SetActive(true);
        return e;
    }
};

// Emit returns how many particles really started: with room for 10, requests for 6, 6 and 1 yield
// 6, 4 and 0.
TEST_F(ParticleEffectTest, EmissionStopsAtCapacityWithoutGrowing) {
    ParticleEffect& e = MakeEffect(10);
    EXPECT_EQ(e.Emit(6), 6);
    EXPECT_EQ(e.Emit(EmitParams{}, 6), 4);
    EXPECT_EQ(e.Emit(1), 0);
    EXPECT_EQ(e.particleCount(), 10);
    EXPECT_EQ(e.capacity(), 10);

    // On an object not yet activated (a template part) the buffer comes with the first emission.
    SceneObject& asleep = Create("Asleep");
    asleep.SetActive(false);
    ParticleEffect& later = asleep.AddComponent<ParticleEffect>();
    later.maxParticles = 3;
    EXPECT_EQ(later.Emit(5), 3);
    asleep.SetActive(true);
    EXPECT_EQ(later.capacity(), 3);
}

TEST_F(ParticleEffectTest, ParticlesAgeInGameTimeAndDieAtTheEndOfTheirLifetime) {
    ParticleEffect& e = MakeEffect();
    EmitParams shortLived;
    shortLived.startLifetime = 0.5f;
    e.Emit(shortLived);
    e.Emit(1);  // the effect's own lifetime, 1 s
    // Whole frames of 0.02 s, so the sums are exact to float rounding.

    Step(20);
    ASSERT_EQ(e.particleCount(), 2);
    // The sum avoids relying on particle order: both are 20 * 0.02 = 0.4 s old. Ten more frames
    // reach 0.6 s, past the short lifetime of 0.5 s.
    EXPECT_NEAR(e.particles()[0].age() + e.particles()[1].age(), 0.8f, 1e-4f);
    Step(10);
    EXPECT_EQ(e.particleCount(), 1);

    Time::timeScale = 0.0f;
    Step(100);
    EXPECT_EQ(e.particleCount(), 1);
    Time::timeScale = 1.0f;

    // An inactive effect doesn't age, just as with time scale 0. The survivor is still 0.6 s old,
    // so 15 frames bring it to 0.9 s, alive, and 10 more to 1.1 s, dead.
    e.sceneObject().SetActive(false);
    Step(100);
    e.sceneObject().SetActive(true);
    EXPECT_EQ(e.particleCount(), 1);
    Step(15);
    EXPECT_EQ(e.particleCount(), 1);
    Step(10);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleEffectTest, EmitParamsOverrideTheSettings) {
    ParticleEffect& e = MakeEffect();
    e.simulationSpace = ParticleSpace::World;
    e.startColor = Color{0, 1, 0, 1};
    EmitParams p;
    p.position = Vec3{1, 0.01f, 2};
    p.velocity = Vec3{0};
    p.rotation3D = Vec3{90, 0, 315};
    p.startLifetime = 5.0f;
    p.startColor = Color32::FromColor(Color{1, 0, 0, 0.875f});
    ASSERT_EQ(e.Emit(p), 1);
    // Empty parameters fall back to the effect's settings: green, with the 1 s lifetime.
    e.Emit(EmitParams{});

    const Particle& footprint = e.particles()[0];
    EXPECT_EQ(footprint.position, Vec3(1, 0.01f, 2));
    EXPECT_EQ(footprint.rotation3D, Vec3(90, 0, 315));
    EXPECT_FLOAT_EQ(footprint.startLifetime, 5.0f);
    // Alpha 0.875 * 255 = 223.1, stored as 223.
    EXPECT_EQ(footprint.startColor, (Color32{255, 0, 0, 223}));
    EXPECT_EQ(e.WorldPosition(footprint), Vec3(1, 0.01f, 2));
    EXPECT_EQ(e.particles()[1].startColor, (Color32{0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(e.particles()[1].startLifetime, 1.0f);
}

// One cycle emits 2 + 1 = 3. Looping for 2.25 s fires at 0, 0.5, 1, 1.5 and 2 s: 2 + 1 + 2 + 1 + 2
// = 8. The 10 s lifetime keeps the effect playing even after a single cycle has ended.
TEST_F(ParticleEffectTest, BurstsFireOncePerCycle) {
    struct Case {
        bool looping;
        int expected;  // particles emitted over 2.25 cycles
    };
    for (const Case c : {Case{false, 3}, Case{true, 8}}) {
        ParticleEffect& e = MakeEffect(100);
        e.startLifetime = 10.0f;
        e.duration = 1.0f;
        e.looping = c.looping;
        e.bursts = {{0.0f, 2}, {0.5f, 1}};
        e.Play();
        StepSeconds(2.25);
        EXPECT_EQ(e.particleCount(), c.expected) << "looping " << c.looping;
        EXPECT_EQ(e.isPlaying(), true);
    }
}

// Emission ends at 0.5 s, but particles born at the start last 1 s, and the effect counts as
// playing until they are gone.
TEST_F(ParticleEffectTest, AFinishedCycleStopsPlayingWhenItsLastParticleDies) {
    ParticleEffect& e = MakeEffect();
    e.duration = 0.5f;
    e.startLifetime = 1.0f;
    e.bursts = {{0.0f, 3}};
    e.Play();
    StepSeconds(1.0);
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(e.particleCount(), 3);
    StepSeconds(0.1);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleEffectTest, RateOverTimeEmitsEvenlyAndStopLetsParticlesLive) {
    ParticleEffect& e = MakeEffect(100);
    e.looping = true;
    e.rateOverTime = 10.0f;
    e.startLifetime = 5.0f;
    e.Play();
    StepSeconds(1.0);
    // One particle of slack, for the emission that falls on a frame boundary.
    EXPECT_NEAR(e.particleCount(), 10, 1);
    e.Stop();
    EXPECT_FALSE(e.isPlaying());
    const int left = e.particleCount();
    StepSeconds(1.0);
    EXPECT_EQ(e.particleCount(), left);
    // Passing true also removes the living particles, where a plain Stop only ends emission.
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleEffectTest, ColourAndSizeChangeOverALifetime) {
    ParticleEffect& e = MakeEffect();
    e.endAlpha = 0.0f;
    // A factor on startSize, not a size: halfway through life it is 1.5, giving 0.5 * 1.5 = 0.75.
    // Read as a final size it would give 1.25.
    e.endSize = 2.0f;
    e.startSize = 0.5f;
    e.Emit(1);
    StepSeconds(0.5);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(e.CurrentColor(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(e.CurrentSize(p), 0.75f, 0.01f);
}

}  // namespace
}  // namespace peekaboo
