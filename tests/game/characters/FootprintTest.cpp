/*
 * Checks the prints a walker leaves: how far it must go between two, how they turn and fade, when
 * the trail ends, and how a paint puddle replaces one trail with another. The walker is moved by
 * setting its position and running one frame. Show starts a trail with a colour, a stick time and
 * a fade time, and the tests then read the emitted particles or the trail's own fields. The puddle
 * tests put a trigger box on the same walker's path.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/FootStepParticleController.h"
#include "game/characters/PaintPuddle.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class Footprints : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        walker = &Create("Walker");
        walker->AddComponent<RigidBody>();
        walker->AddComponent<SphereCollider>().radius = 0.3f;
        SceneObject& printsObject = Create("Prints");
        printsObject.transform().SetParent(&walker->transform(), false);
        prints = &printsObject.AddComponent<ParticleEffect>();
        // World space keeps a print where it was dropped; in local space it would travel with the
        // walker, the parent of the prints object.
        prints->simulationSpace = ParticleSpace::World;
        prints->startSpeed = 0.0f;
        // Prints and trail both start switched off, so a test finds them on only if Show switched
        // them on.
        printsObject.SetActive(false);
        trail = &walker->AddComponent<FootStepParticleController>();
        trail->particleSystemFootStep = Ref<ParticleEffect>(*prints);
        trail->SetEnabled(false);
    }

    void WalkTo(float z) {
        walker->transform().SetPosition(Vec3(walker->transform().position().x, 0.0f, z));
        Step();
    }

    SceneObject* walker = nullptr;
    ParticleEffect* prints = nullptr;
    FootStepParticleController* trail = nullptr;
};

TEST_F(Footprints, PrintFollowsEachStrideLongerThanTheThreshold) {
    trail->Show(kRed, 3.0f, 5.0f);
    StepSeconds(0.5);
    EXPECT_EQ(prints->particleCount(), 0);

    // A stride of exactly 0.8 leaves nothing, 0.81 leaves a print at the new position, and 1.6 is
    // then only 0.79 from that print.
    WalkTo(0.8f);
    EXPECT_EQ(prints->particleCount(), 0);
    WalkTo(0.81f);
    ASSERT_EQ(prints->particleCount(), 1);

    const Particle& print = prints->particles()[0];
    EXPECT_LT(glm::distance(print.position, Vec3(0.0f, 0.0f, 0.81f)), 1e-4f);
    EXPECT_FLOAT_EQ(print.startLifetime, 5.0f);
    EXPECT_EQ(print.startColor.r, 255);
    EXPECT_EQ(print.startColor.g, 0);
    // Counted from the last print: the next stride starts there.
    WalkTo(1.6f);
    EXPECT_EQ(prints->particleCount(), 1);
}

TEST_F(Footprints, PrintsTurnWithTheWalker) {
    walker->transform().SetRotation(math::YawRotation(30.0f));
    trail->Show(kRed, 3.0f, 5.0f);
    WalkTo(1.0f);

    ASSERT_EQ(prints->particleCount(), 1);
    // The 90 on x lays the print flat, and the walker's yaw of 30 appears on z as 360 - 30 = 330.
    EXPECT_LT(glm::distance(prints->particles()[0].rotation3D, Vec3(90.0f, 0.0f, 330.0f)), 1e-3f);
}

// At 0.02 seconds a frame, 75 frames are 1.5 seconds: 1 - 0.5^3 = 0.875, and 0.875 * 255 gives
// 223. Past 150 frames, the full 3 seconds, alpha stays at 0 instead of going negative.
struct FadeCase {
    int framesBeforeStride;
    std::uint8_t alpha;
};

class FootprintFade : public Footprints, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FootprintFade, PrintsStartFainterAlongTheStickTime) {
    trail->Show(kRed, 3.0f, 5.0f);
    Step(GetParam().framesBeforeStride);

    WalkTo(1.0f);

    ASSERT_EQ(prints->particleCount(), 1);
    EXPECT_NEAR(prints->particles()[0].startColor.a, GetParam().alpha, 1);
}

// Alpha 1 - (t / 3)^3 with t the trail time before the frame that emits.
INSTANTIATE_TEST_SUITE_P(Cases, FootprintFade,
                         ::testing::Values(FadeCase{0, 255}, FadeCase{75, 223}, FadeCase{150, 0},
                                           FadeCase{200, 0}));

TEST_F(Footprints, TrailSwitchesOffOnceItsPrintsHaveFaded) {
    trail->Show(kRed, 3.0f, 5.0f);
    EXPECT_TRUE(prints->sceneObject().activeSelf());
    EXPECT_TRUE(prints->isPlaying());

    // Stick and fade time add up to 8 seconds, or 400 frames; the trail is still on after 412 and
    // goes off in the 413th.
    Step(412);
    EXPECT_TRUE(trail->enabled());
    Step();

    EXPECT_FALSE(trail->enabled());
    EXPECT_FALSE(prints->sceneObject().activeSelf());
    WalkTo(3.0f);
    EXPECT_EQ(prints->particleCount(), 0);
}

class Puddle : public Footprints {
  protected:
    void SetUp() override {
        Footprints::SetUp();
        SceneObject& puddleObject = Create("Puddle");
        puddleObject.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
        BoxCollider& area = puddleObject.AddComponent<BoxCollider>();
        area.size = Vec3(2.0f, 0.5f, 2.0f);
        area.isTrigger = true;
        renderer = &puddleObject.AddComponent<MeshRenderer>();
        puddle = &puddleObject.AddComponent<PaintPuddle>();
        puddle->renderer = Ref<Renderer>(*renderer);
        puddle->color = kRed;
    }

    MeshRenderer* renderer = nullptr;
    PaintPuddle* puddle = nullptr;
};

TEST_F(Puddle, ColoursItsOwnSurface) {
    Step();
    EXPECT_EQ(renderer->overrides().GetColor("_Color"), kRed);
}

TEST_F(Puddle, WalkingThroughStopsTheOldTrailAndStartsOneInItsColour) {
    trail->Show(Color(0.0f, 0.0f, 1.0f, 1.0f), 3.0f, 5.0f);
    // The box reaches from z 4 to 6 and the walker's sphere adds 0.3, so 4.5, 5.4 and 5.9 touch it
    // while 7.0 is clear.
    WalkTo(4.5f);
    EXPECT_FALSE(trail->canSpawn);
    // Counted after the entering stride, which may have left a print itself; 4.5 to 5.4 is 0.9,
    // enough for another if spawning were still on.
    const int printsBefore = prints->particleCount();
    WalkTo(5.4f);
    WalkTo(5.9f);
    EXPECT_EQ(prints->particleCount(), printsBefore);

    WalkTo(7.0f);

    EXPECT_TRUE(trail->canSpawn);
    EXPECT_EQ(trail->color, kRed);
    EXPECT_FLOAT_EQ(trail->stickDuration, 3.0f);
    EXPECT_FLOAT_EQ(trail->fadeDuration, 5.0f);
    EXPECT_LT(glm::distance(trail->previousPosition, Vec3(0.0f, 0.0f, 7.0f)), 1e-4f);
}

TEST_F(Puddle, IgnoresWhatCarriesNoFootprints) {
    SceneObject& prop = Create("Prop");
    prop.AddComponent<RigidBody>();
    prop.AddComponent<SphereCollider>();
    prop.transform().SetPosition(Vec3(20.0f, 0.0f, 0.0f));
    // This frame has the prop outside, so that the next two moves really enter and leave the
    // trigger.
    Step();
    prop.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
    Step();
    prop.transform().SetPosition(Vec3(20.0f, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(trail->enabled());
}

}  // namespace
}  // namespace peekaboo::testing
