/*
 * Checks the hider itself: being caught, caged and freed, the states that drive animation, sounds
 * and smoke, and the choice of skin. Capture and release are called directly or come about when a
 * free hider stands near a caught one during a frame, and the tests follow them through the
 * hider's events. The player's own hider takes a different path, with a camera view and a delayed
 * announcement instead of a cage. Stored skins are read in the first frame, so preferences are
 * written before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterFixture.h"
#include "game/data/ConstManager.h"

namespace peekaboo::testing {
namespace {

using State = Hider::State;

// Each case puts a rescuer at the origin and a caught hider at the given distance along x. The
// limit is 0.3 and excluded: 0.29 frees, 0.3 does not. The other three cases are well within it
// and each break one other condition.
struct RescueCase {
    std::string name;
    float distance;
    bool rescuerCaught;
    bool canBeRescued;
    bool stopped;
    bool freed;
};

class HiderRescue : public CharacterTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(HiderRescue, FreesOnlyWhenStrictlyCloserThanRescueDistance) {
    const RescueCase& c = GetParam();
    Hider& rescuer = MakeHider(Vec3(0.0f));
    Hider& caged = MakeHider(Vec3(c.distance, 0.0f, 0.0f));
    caged.canBeRescued = c.canBeRescued;
    StartMatch();
    caged.GetCaught();
    if (c.rescuerCaught) rescuer.GetCaught();
    // Only the rescuer's game is stopped; that alone must prevent the release.
    if (c.stopped) rescuer.StopGame();
    int releases = 0;
    caged.OnGetReleased.Subscribe([&](Hider*, Hider*) { ++releases; });

    Step();

    EXPECT_EQ(caged.state == State::Idle, c.freed);
    EXPECT_EQ(releases, c.freed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiderRescue,
                         ::testing::Values(RescueCase{"Just inside", 0.29f, false, true, false, true},
                                           RescueCase{"AtTheDistance", 0.3f, false, true, false, false},
                                           RescueCase{"RescuerCaught", 0.0f, true, true, false, false},
                                           RescueCase{"NotRescuable", 0.1f, false, false, false, false},
                                           RescueCase{"AfterStopGame", 0.1f, false, true, true, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a space has to go.
                             std::erase(n, ' ');
                             return n;
                         });

TEST_F(CharacterTest, OneHiderFreesEveryCaughtNeighbourInListOrderAndSaysWho) {
    Hider& first = MakeHider(Vec3(0.1f, 0.0f, 0.0f));
    Hider& rescuer = MakeHider(Vec3(0.0f));
    Hider& second = MakeHider(Vec3(0.0f, 0.0f, 0.2f));
    StartMatch();
    // Caught in the reverse of their creation order, so the expected order of releases can only
    // come from the list.
    second.GetCaught();
    first.GetCaught();
    std::vector<std::pair<Hider*, Hider*>> releases;
    for (Hider* h : {&first, &second}) {
        h->OnGetReleased.Subscribe([&](Hider* by, Hider* freed) { releases.emplace_back(by, freed); });
    }

    Step();

    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0], std::make_pair(&rescuer, &first));
    // The freed first hider stands sqrt(0.1^2 + 0.2^2) = 0.22 from the second, which is within
    // reach as well, yet the rescuer is named for both.
    EXPECT_EQ(releases[1], std::make_pair(&rescuer, &second));
    EXPECT_TRUE(rescuer.particleRewardRescue->isPlaying());
    // The released cage is put away with its burst.
    EXPECT_FALSE(first.cageEffect->cageMeshObject->activeSelf());
    EXPECT_TRUE(first.cageEffect->particleRecure->isPlaying());
}

TEST_F(CharacterTest, ComputerHiderIsCagedAndAnnouncedAtOnce) {
    Hider& hider = MakeHider(Vec3(0.0f));
    StartMatch();
    int announced = 0;
    bool cagedWhenAnnounced = false;
    hider.OnGetCaught.Subscribe([&](Hider* h) {
        announced += h == &hider;
        // Read inside the callback because listeners must already find the cage up; a check after
        // GetCaught would not show the order.
        cagedWhenAnnounced = h->cageEffect->cageMeshObject->activeSelf();
    });

    hider.GetCaught();

    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(cagedWhenAnnounced);
    EXPECT_EQ(hider.state, State::Caught);
    EXPECT_TRUE(Param(hider, "sad"));
    EXPECT_TRUE(hider.cageEffect->cageMeshObject->activeSelf());
    // The text object is switched on at capture, but its particles play only after three seconds
    // in the cage.
    EXPECT_TRUE(hider.cageEffect->particleText->sceneObject().activeSelf());
    EXPECT_TRUE(hider.cageEffect->particleSmoke->isPlaying());
    EXPECT_TRUE(hider.cageEffect->audioSourceCaught->isPlaying());
}

// A player's hider with a working camera. The rescuer waits 3 units away, far out of reach, until
// a test moves it close.
class PlayerCapture : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Seeker& seeker = MakeSeeker(Vec3(0.0f, 0.0f, 3.0f));
        camera = &Create("Camera").AddComponent<CameraController>();
        // GetCaught starts the camera's lose view for a player, so the camera is set up and
        // assigned before any capture.
        camera->Setup(seeker.sceneObject(), seeker.sceneObject(), seeker);
        player = &MakeHider(Vec3(0.0f));
        player->isPlayer = true;
        player->_cameraController = Ref<CameraController>(camera);
        rescuer = &MakeHider(Vec3(3.0f, 0.0f, 0.0f));
        StartMatch();
        player->OnGetCaught.Subscribe([this](Hider*) { ++announced; });
    }

    CameraController* camera = nullptr;
    Hider* player = nullptr;
    Hider* rescuer = nullptr;
    int announced = 0;
};

TEST_F(PlayerCapture, ShowsNoCageStartsTheLoseViewAndAnnouncesAfterOneAndAHalfSeconds) {
    player->GetCaught();

    EXPECT_TRUE(camera->_isLose);
    EXPECT_FALSE(player->cageEffect->cageMeshObject->activeSelf());
    EXPECT_EQ(announced, 0);
    StepSeconds(1.45);
    EXPECT_EQ(announced, 0);
    // 1.45 + 0.1 = 1.55 seconds puts the announcement between the two checks; the further 3
    // seconds show that it does not repeat.
    StepSeconds(0.1);
    EXPECT_EQ(announced, 1);
    StepSeconds(3.0);
    EXPECT_EQ(announced, 1);
}

TEST_F(PlayerCapture, IsAnnouncedEvenWhenFreedBeforeTheDelay) {
    player->GetCaught();
    StepSeconds(0.5);
    // 0.1 away is inside the rescue distance, so one frame frees the player. The pending
    // announcement is not cancelled by that: 0.5 + 0.02 + 1.1 seconds is past the delay of 1.5.
    rescuer->transform().SetPosition(Vec3(0.1f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(player->state, State::Idle);

    StepSeconds(1.1);

    EXPECT_EQ(announced, 1);
}

TEST_F(CharacterTest, ReleasedHiderIdlesButKeepsItsMoveParameter) {
    Hider& hider = MakeHider(Vec3(0.0f));
    StartMatch();
    hider.ToMoveState();
    hider.GetCaught();

    hider.GetReleased(&hider);

    EXPECT_EQ(hider.state, State::Idle);
    // Only the sad parameter is cleared on release; the move parameter set before the capture
    // stays on although the state is Idle.
    EXPECT_TRUE(Param(hider, "move"));
    EXPECT_FALSE(Param(hider, "sad"));
}

TEST_F(CharacterTest, CaughtTextShowsOnlyAfterThreeSecondsInTheCage) {
    Hider& early = MakeHider(Vec3(0.0f));
    Hider& late = MakeHider(Vec3(5.0f, 0.0f, 0.0f));
    StartMatch();
    early.GetCaught();
    late.GetCaught();
    StepSeconds(2.9);
    // Freed at 2.9 seconds, just before its text is due; 0.2 seconds later only the hider still
    // caged shows one.
    early.GetReleased(&late);
    EXPECT_FALSE(early.cageEffect->particleText->sceneObject().activeSelf());

    StepSeconds(0.2);

    EXPECT_FALSE(early.cageEffect->particleText->isPlaying());
    EXPECT_TRUE(late.cageEffect->particleText->isPlaying());
    late.GetReleased(&early);
    EXPECT_FALSE(late.cageEffect->particleText->sceneObject().activeSelf());
}

TEST_F(CharacterTest, StateChangesDriveTheCurrentSkinAndFootsteps) {
    Hider& hider = MakeHider(Vec3(0.0f), 2);
    // The skin is picked in the first frame, so it has to run before the current animator is used.
    Step();
    AudioSource& steps = *hider.cageEffect->audioSourceFootStep;

    hider.ToMoveState();
    EXPECT_TRUE(Param(hider, "move"));
    EXPECT_TRUE(steps.isPlaying());
    EXPECT_TRUE(hider.movingEffect->particleSmoke->isPlaying());
    hider.ToIdleState();
    EXPECT_FALSE(Param(hider, "move"));
    EXPECT_FALSE(steps.isPlaying());
    // Moving again first makes the footsteps play, so their silence after the win is the win's
    // doing.
    hider.ToMoveState();
    hider.ToWinState();
    EXPECT_TRUE(Param(hider, "win"));
    EXPECT_FALSE(steps.isPlaying());
    hider.SetAnimationSpeed(1.5f);
    EXPECT_FLOAT_EQ(hider.CurrentAnimator()->speed, 1.5f);
    // Only the shown skin changes speed; the hidden one keeps 1.
    EXPECT_FLOAT_EQ(hider.animator[1]->speed, 1.0f);
}

TEST_F(CharacterTest, FootstepSoundRestartsWhenSwitchedOnAgain) {
    Hider& hider = MakeHider(Vec3(0.0f));
    AudioSource& steps = *hider.cageEffect->audioSourceFootStep;
    hider.FootStep(true);
    StepSeconds(0.2);
    ASSERT_GT(steps.time(), 0.1f);

    // There is no switching off in between: a second call while the sound plays still sends it
    // back to the beginning.
    hider.FootStep(true);

    EXPECT_TRUE(steps.isPlaying());
    EXPECT_LT(steps.time(), 0.01f);
}

// With four bodies the valid indices are 0 to 3. Both 4 and -1 fall outside, so body 0 is shown
// and one warning is logged.
struct SkinCase {
    int stored;
    int shown;
    bool warned;
};

class HiderSkin : public CharacterTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(HiderSkin, StartShowsTheStoredSkinAndFallsBackToTheFirst) {
    const SkinCase& c = GetParam();
    Preferences::SetInt(ConstManager::HiderID, c.stored);
    Hider& hider = MakeHider(Vec3(0.0f), 4);
    // Opened after the hider is made, so that only what the first frame logs is counted.
    LogCapture log;

    Step();

    EXPECT_EQ(hider.idSkin, c.shown);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hider.animator[static_cast<size_t>(i)]->sceneObject().activeSelf(), i == c.shown) << i;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
    // The stored choice is the shop's; it is never rewritten here.
    EXPECT_EQ(Preferences::GetInt(ConstManager::HiderID), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiderSkin,
                         ::testing::Values(SkinCase{2, 2, false}, SkinCase{0, 0, false},
                                           SkinCase{3, 3, false}, SkinCase{4, 0, true},
                                           SkinCase{-1, 0, true}));

TEST_F(CharacterTest, ChangingSkinSwapsTheActiveBody) {
    Hider& hider = MakeHider(Vec3(0.0f), 4);
    Step();

    // The swap is complete when the call returns; no frame runs before the checks.
    hider.OnChangeSkin(2);

    EXPECT_EQ(hider.idSkin, 2);
    EXPECT_EQ(hider.CurrentAnimator(), hider.animator[2].Get());
    EXPECT_FALSE(hider.animator[0]->sceneObject().activeSelf());
    EXPECT_TRUE(hider.animator[2]->sceneObject().activeSelf());
}

}  // namespace
}  // namespace peekaboo::testing
