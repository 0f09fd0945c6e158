/*
 * Steps simulated time to check how long power-ups act on a character and what they leave behind.
 * A booster is handed a player controller and scales its speed factor, and the controller passes
 * that factor on to the character's animator, so the tests read both ends. Each controller is
 * given its character before the boost, since the factor has to reach that character's animator.
 * Invisibility acts on the hider directly through its canBeCaught flag, while the wall power takes
 * no target.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterFixture.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/IgnoreWall.h"
#include "game/characters/Invisibility.h"
#include "game/characters/SeekerPlayerControler.h"
#include "game/characters/SpeedBooster.h"

namespace peekaboo::testing {
namespace {

class SpeedBoost : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        booster = &Create("Booster").AddComponent<SpeedBooster>();
    }
    SpeedBooster* booster = nullptr;
};

TEST_F(SpeedBoost, PlayersHiderRunsFasterForEightSecondsThenEasesBack) {
    Hider& hider = MakeHider(Vec3(0.0f));
    HiderPlayerController& controller = hider.sceneObject().AddComponent<HiderPlayerController>();
    controller.hider = Ref<Hider>(hider);
    const AnimationController& body = *hider.CurrentAnimator();

    booster->SetTarget(controller);

    EXPECT_FLOAT_EQ(controller.speedMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(body.speed, 1.5f);
    StepSeconds(7.9);
    EXPECT_FLOAT_EQ(body.speed, 1.5f);
    float previous = body.speed;
    // The ten steps run from 7.9 s to 9.9 s and ask only that the speed never rises, so the shape
    // of the easing is free. The step after them reaches 10.1 s, where the factor must be back at
    // 1.0.
    for (int i = 0; i < 10; ++i) {
        StepSeconds(0.2);
        EXPECT_LE(body.speed, previous);
        previous = body.speed;
    }
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(controller.speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(body.speed, 1.0f);
}

TEST_F(SpeedBoost, SeekerBoostBuildsOnItsOwnFactor) {
    Seeker& seeker = MakeSeeker(Vec3(0.0f));
    SeekerPlayerControler& controller = seeker.sceneObject().AddComponent<SeekerPlayerControler>();
    controller.seeker = Ref<Seeker>(seeker);

    booster->SetTarget(controller);
    // The seeker's own factor is 1.5, so the boost multiplies to 1.5 * 1.5 = 2.25 and must end at
    // 1.5, not at 1.0.
    EXPECT_FLOAT_EQ(controller.speedMultiplier, 2.25f);
    StepSeconds(10.2);

    EXPECT_FLOAT_EQ(controller.speedMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(seeker.SeekerAnimator()->speed, 1.5f);
}

TEST_F(SpeedBoost, EndsQuietlyWhenTheLevelIsClearedUnderIt) {
    Hider& hider = MakeHider(Vec3(0.0f));
    HiderPlayerController& controller = hider.sceneObject().AddComponent<HiderPlayerController>();
    controller.hider = Ref<Hider>(hider);
    booster->SetTarget(controller);
    // At 9.0 s the boost is still easing back, so the hider disappears while the booster has work
    // left on it.
    StepSeconds(9.0);
    LogCapture log;

    SceneObject::Destroy(hider.sceneObject());
    StepSeconds(2.0);

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The booster itself carries on with the next match's controller.
    Hider& next = MakeHider(Vec3(0.0f));
    HiderPlayerController& fresh = next.sceneObject().AddComponent<HiderPlayerController>();
    fresh.hider = Ref<Hider>(next);
    booster->SetTarget(fresh);
    EXPECT_FLOAT_EQ(fresh.speedMultiplier, 1.5f);
}

TEST_F(CharacterTest, SameSpeedFactorChangesNothing) {
    Hider& hider = MakeHider(Vec3(0.0f));
    HiderPlayerController& controller = hider.sceneObject().AddComponent<HiderPlayerController>();
    controller.hider = Ref<Hider>(hider);
    // A value set by hand exposes any write: had the unchanged factor 1.0 been passed on, the
    // animator would read 1.0 instead of 0.7.
    hider.CurrentAnimator()->speed = 0.7f;

    controller.SetSpeedMultiplier(1.0f);
    EXPECT_FLOAT_EQ(hider.CurrentAnimator()->speed, 0.7f);
    controller.SetSpeedMultiplier(1.2f);
    EXPECT_FLOAT_EQ(hider.CurrentAnimator()->speed, 1.2f);
}

TEST_F(CharacterTest, InvisibilityShieldsForItsDurationAndOverlapsEndAtTheFirstEnd) {
    Hider& hider = MakeHider(Vec3(0.0f));
    Invisibility& invisibility = Create("Power").AddComponent<Invisibility>();

    invisibility.ApplyToTarget(hider);
    EXPECT_FALSE(hider.canBeCaught);
    StepSeconds(2.0);
    invisibility.ApplyToTarget(hider);
    // This is 4.9 s after the first use and 2.9 s after the second. At 5.1 s the first use ends
    // and lifts the shield, although the second would have lasted until 7.0 s.
    StepSeconds(2.9);
    EXPECT_FALSE(hider.canBeCaught);
    StepSeconds(0.2);
    EXPECT_TRUE(hider.canBeCaught);
}

TEST_F(CharacterTest, IgnoreWallChangesNothing) {
    Hider& hider = MakeHider(Vec3(0.0f));
    IgnoreWall& power = Create("Power").AddComponent<IgnoreWall>();
    power.ApplyToTarget();
    EXPECT_TRUE(hider.canBeCaught);
    EXPECT_FLOAT_EQ(power.duration, 0.0f);
}

}  // namespace
}  // namespace peekaboo::testing
