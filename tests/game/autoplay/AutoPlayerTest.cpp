#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/Tracker.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ButtonTapper.h"
#include "game/autoplay/LookDragger.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/LoseView.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The shipped match scene on level 1, played through its screens and inputs.
class AutoPlayerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameScenes();
    }
    void TearDown() override { EngineTest::TearDown(); }

    void Load(bool autoplay) {
        AutoPlayer::enabled = autoplay;
        SceneManager::LoadSceneNow(GameScene::kBuildIndex);
        Step();
        flow = world().FindObjectOfType<GameFlow>();
        ASSERT_NE(flow, nullptr);
        player = world().FindObjectOfType<AutoPlayer>();
        ASSERT_EQ(player != nullptr, autoplay);
    }

    // A tap by the finger, and the frames it takes to become a click.
    void Tap(ButtonTapper& tapper, const char* id) {
        UiButton* button = ButtonTapper::FindReachable(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(tapper.Tap(*button));
        Step();
        tapper.Update();
        Step(2);
    }

    // Steps until `done` holds; false if it does not within `seconds`.
    template <typename F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static CharacterManager& roster() { return CharacterManager::Instance(); }
    static float Ground(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    GameFlow* flow = nullptr;
    AutoPlayer* player = nullptr;
};

TEST_F(AutoPlayerTest, TapsAreClicksAndCoveredButtonsCannotBeTapped) {
    Load(false);
    ButtonTapper tapper(0);
    Tap(tapper, "hide");
    ASSERT_TRUE(flow->_tutorial->activeSelf()) << "the tap chose Hide mode";
    EXPECT_FALSE(flow->state.isPlaying);

    // The tutorial lies over the start screen: its buttons are shown but out of a finger's reach.
    UiButton* hide = UiButton::Find("hide");
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(hide->IsPressable());
    EXPECT_FALSE(ButtonTapper::IsReachable(*hide));
    EXPECT_EQ(ButtonTapper::FindReachable("seek"), nullptr);

    Tap(tapper, "letgo");
    EXPECT_TRUE(flow->state.isPlaying);
    EXPECT_FALSE(flow->_tutorial->activeSelf());
}

struct TurnCase {
    std::string name;
    float turn;
};

class LookDrags : public AutoPlayerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LookDrags, TurnTheViewToTheWantedYawAndLevelIt) {
    Load(false);
    ButtonTapper tapper(0);
    Tap(tapper, "hide");
    Tap(tapper, "letgo");
    StepSeconds(1.5);  // the flight into the hider's head is over
    Transform& view = flow->gameCamera->transform();
    // A view looking a little down, as a stray vertical drag leaves it.
    view.SetRotation(math::Euler(12.0f, math::Yaw(view.rotation()), 0.0f));
    const float target = math::Yaw(view.rotation()) + GetParam().turn;

    LookDragger dragger(1);
    float yawError = 0.0f;
    float pitchError = 0.0f;
    for (int i = 0; i < 150; ++i) {
        yawError = math::DeltaAngle(math::Yaw(view.rotation()), target);
        pitchError = -math::DeltaAngle(0.0f, view.eulerAngles().x);
        dragger.Update(yawError, pitchError, flow->_cameraControl->_speedRotateCamera * 0.02f, 4.0f);
        Step();
    }
    EXPECT_LT(std::fabs(yawError), LookDragger::kSettled);
    EXPECT_LT(std::fabs(pitchError), LookDragger::kSettled);
    EXPECT_FALSE(dragger.held()) << "the finger is lifted once the view is right";
}

INSTANTIATE_TEST_SUITE_P(Turns, LookDrags,
                         ::testing::Values(TurnCase{"Right", 120.0f}, TurnCase{"Left", -75.0f},
                                           TurnCase{"NearlyAbout", 175.0f}, TurnCase{"Slight", -9.0f}),
                         [](const auto& info) { return info.param.name; });

// How the player is on the day: the computer's chance of being tired, and a tired player's
// attention (the share of the time its thumbs are on the screen).
struct Mood {
    std::string name;
    float tiredChance;
    float attention;
};

class CountdownGetaway : public AutoPlayerTest, public ::testing::WithParamInterface<Mood> {};

TEST_P(CountdownGetaway, TheHiderRunsFromTheSeekerDuringTheCountdown) {
    Load(true);
    player->tiredChance = GetParam().tiredChance;
    player->tiredAttentionMin = GetParam().attention;
    player->tiredAttentionMax = GetParam().attention;
    ASSERT_TRUE(StepUntil([&] { return flow->state.isPlaying; }, 5.0f))
        << "a mode was chosen and the tutorial passed";
    EXPECT_EQ(flow->state.mode, GameMode::Hide);
    const Seeker& seeker = *roster().seeker;
    const Hider& me = *roster().hiders[0];
    StepSeconds(1.2);
    const float before = Ground(me.transform().position(), seeker.transform().position());
    bool pushed = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            pushed = pushed || glm::length(roster().joystick->Direction()) > 0.2f;
            return flow->state.isCountdownPlayingTime;
        },
        5.0f));
    EXPECT_TRUE(pushed) << "the stick was never touched";
    const float after = Ground(me.transform().position(), seeker.transform().position());
    EXPECT_GT(after, before + 3.0f);
    EXPECT_GT(after, seeker.hearDistance) << "out of earshot when the seeker opens its eyes";
}

INSTANTIATE_TEST_SUITE_P(Moods, CountdownGetaway,
                         ::testing::Values(Mood{"Fresh", 0.0f, 1.0f}, Mood{"TiredAndLookingAway", 1.0f, 0.0f},
                                           Mood{"TiredAndHalfThere", 1.0f, 0.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AutoPlayerTest, TheSeekerHuntsDownHiders) {
    Load(true);
    player->nextMode = GameMode::Seek;
    ASSERT_TRUE(StepUntil([&] { return flow->state.isCountdownPlayingTime; }, 12.0f));
    EXPECT_EQ(flow->state.mode, GameMode::Seek);
    const Vec3 start = roster().seeker->transform().position();
    // A hider or two may stand within reach when the seeker opens its eyes; the third needs a hunt.
    EXPECT_TRUE(StepUntil([&] { return flow->state.caughtHiderCount >= 3; }, 25.0f));
    EXPECT_GT(Ground(roster().seeker->transform().position(), start), 1.0f);
}

TEST_F(AutoPlayerTest, FreesACaughtTeamMateWhileTheSeekerIsFar) {
    Load(true);
    ASSERT_TRUE(StepUntil([&] { return flow->state.isCountdownPlayingTime; }, 12.0f));
    // The seeker stands still in one corner; a team-mate is caught in the opposite one.
    const std::vector<Vec3>& places = HidePositionManager::current->positions;
    Vec3 a = places[0], b = places[1];
    for (const Vec3& p : places) {
        for (const Vec3& q : places) {
            if (Ground(p, q) > Ground(a, b)) {
                a = p;
                b = q;
            }
        }
    }
    Seeker& seeker = *roster().seeker;
    seeker.StopGame();
    seeker.GetComponent<NavAgent>()->Warp(a);
    Hider& mate = *roster().hiders[3];
    mate.GetComponent<NavAgent>()->Warp(b);
    Step();
    mate.GetCaught();
    ASSERT_EQ(mate.state, Hider::State::Caught);

    EXPECT_TRUE(StepUntil([&] { return mate.state != Hider::State::Caught; }, 15.0f));
    EXPECT_EQ(flow->state.rescuedHiderCount, 1) << "freed by the player's hider";
}

TEST_F(AutoPlayerTest, ALossIsLoggedAndReplayedWhenNoRewardedAdIsReady) {
    LogCapture log;
    Load(true);
    // It would rather skip, but without a rewarded ad that button would leave no screen to go on.
    player->skipChance = 1.0f;
    ASSERT_TRUE(StepUntil([&] { return flow->state.isCountdownPlayingTime; }, 12.0f));
    StepSeconds(1.0);
    roster().hiders[0]->GetCaught();
    // The countdown, a second of play and the 1.5 s the catch takes to show.
    ASSERT_TRUE(StepUntil([&] { return flow->loseView->sceneObject().activeSelf(); }, 2.0f));
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Autoplay match 1: level 1, Hide mode, lost in 7.9"));

    ASSERT_TRUE(StepUntil([&] { return !flow->loseView->sceneObject().activeSelf(); }, 3.0f));
    EXPECT_FALSE(flow->state.gameEnd) << "replayed: the level was loaded afresh";
    EXPECT_EQ(UserData::current->level, 1);
    EXPECT_TRUE(StepUntil([&] { return flow->state.isPlaying && flow->state.mode == GameMode::Seek; }, 3.0f))
        << "and the next match is played in the other mode";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace peekaboo
