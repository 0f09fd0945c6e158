/*
 * Plays matches through the flow controller in stepped time, from the choice of a level template
 * over countdown, catches and rescues to the win or lose screen and the clearing of the level.
 * BuildScene takes a duration and a catch threshold for each template and leaves the first level
 * loaded; StartMatch picks a mode, and StartMatchAndCountdown also runs through the countdown.
 * What a match does is read from flow->state, the roster and the views, while level, coins and the
 * counts of played modes live in UserData and Preferences and outlast a level. A new round needs
 * ClearLevel and then LoadLevel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameFlowFixture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/analytics/TrackerController.h"
#include "game/characters/HiderAIController.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/SeekerAIController.h"
#include "game/characters/SeekerPlayerControler.h"
#include "game/match/CoinController.h"
#include "services/analytics/LocalAnalytics.h"

namespace peekaboo {
namespace {

using testing::GameFlowTest;

TEST_F(GameFlowTest, LevelNumberPicksTheTemplateAndWraps) {
    BuildScene({{30.0f, 6.0f}, {40.0f, 6.0f}, {50.0f, 6.0f}});
    struct Case {
        int level;
        float duration;
    };
    // Levels past the last template start over; a level number below 1 is bad data and still lands.
    const Case cases[] = {{1, 30.0f}, {2, 40.0f}, {3, 50.0f}, {4, 30.0f}, {7, 30.0f}, {0, 50.0f}};
    for (const Case& c : cases) {
        UserData::current->level = c.level;
        flow->ClearLevel();
        flow->LoadLevel();
        Step();
        ASSERT_TRUE(flow->state.levelInstance) << c.level;
        EXPECT_EQ(flow->state.levelInstance->duration, c.duration) << c.level;
        // The timer starts a quarter of a second above the template's duration, so 30 becomes
        // 30.25.
        EXPECT_FLOAT_EQ(flow->state.time, c.duration + 0.25f);
        // The label shows the stored number and not the wrapped one: level 4 plays the first
        // template but reads LEVEL 4.
        EXPECT_EQ(flow->startView->textLevel->text, "LEVEL " + std::to_string(c.level));
        // Six in each round, so ClearLevel has taken the previous round's hiders out of the
        // roster.
        EXPECT_EQ(roster().hiders.size(), 6u);
    }
}

TEST_F(GameFlowTest, CatchThresholdIsTruncated) {
    BuildScene({{30.0f, 2.9f}, {30.0f, 0.0f}, {30.0f, 7.5f}});
    // The fraction is dropped. Rounding would turn 2.9 into 3 and 7.5 into 8.
    const int expected[] = {2, 0, 7};
    for (int i = 0; i < 3; ++i) {
        UserData::current->level = i + 1;
        flow->ClearLevel();
        flow->LoadLevel();
        EXPECT_EQ(flow->state.minCaughtHiderCount, expected[i]);
    }
}

TEST_F(GameFlowTest, LoadingPlacesTheRosterOnTheRing) {
    BuildScene();
    const CharacterPoints& ring = *flow->state.levelInstance->characterPoints;
    // Index -1 is the centre of the ring, where the seeker starts.
    EXPECT_NEAR(math::Distance(seeker().transform().position(), ring.GetPosition(-1)), 0.0f, 1e-4f);
    // The ring point of each hider in roster order. The six numbers differ, so no two hiders start
    // on the same spot; the first hider, the one the player gets in Hide mode, stands on point 3.
    const int points[] = {3, 5, 1, 2, 4, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(math::Distance(hider(i).transform().position(), ring.GetPosition(points[i])), 0.0f, 1e-4f)
            << i;
    }
    EXPECT_TRUE(StartShown());
    EXPECT_TRUE(flow->_btShop->activeSelf());
    EXPECT_EQ(flow->startView->textCoin->text, "0");
    EXPECT_FALSE(flow->state.isPlaying);
}

TEST_F(GameFlowTest, TutorialShowsTheFirstTimeEachModeIsPicked) {
    BuildScene();
    Preferences::SetInt("SeekMode", 3);  // Seek played before: Hide is still new
    flow->OnPlayModeHide();
    EXPECT_TRUE(flow->_tutorial->activeSelf());
    EXPECT_TRUE(flow->_hideMode->activeSelf());
    EXPECT_FALSE(flow->_seekMode->activeSelf());
    EXPECT_FALSE(flow->state.isPlaying) << "the match waits for the start button";
    // The choice itself is counted, before OnLetgo starts the match. A player who leaves during
    // the tutorial has therefore used up the first time.
    EXPECT_EQ(Preferences::GetInt("HideMode"), 1);
    flow->OnLetgo();
    EXPECT_FALSE(flow->_tutorial->activeSelf());
    EXPECT_TRUE(flow->state.isPlaying);
    EXPECT_EQ(flow->state.mode, GameMode::Hide);

    flow->ClearLevel();
    flow->LoadLevel();
    flow->OnPlayModeHide();
    EXPECT_FALSE(flow->_tutorial->activeSelf()) << "the second choice starts at once";
    EXPECT_TRUE(flow->state.isPlaying);
    EXPECT_EQ(Preferences::GetInt("HideMode"), 2);

    flow->ClearLevel();
    flow->LoadLevel();
    // Takes back the count of 3 set above, so that Seek is new again and shows its own page of the
    // tutorial.
    Preferences::DeleteKey("SeekMode");
    flow->OnPlayModeSeek();
    EXPECT_TRUE(flow->_tutorial->activeSelf());
    EXPECT_TRUE(flow->_seekMode->activeSelf());
    EXPECT_FALSE(flow->_hideMode->activeSelf());
    EXPECT_EQ(flow->state.mode, GameMode::Seek);
    EXPECT_EQ(Preferences::GetInt("SeekMode"), 1);
}

TEST_F(GameFlowTest, HideModeTimelineFromStartToTimeOut) {
    BuildScene({{30.0f, 6.0f}});
    StartMatch(GameMode::Hide);
    const PlayView& play = *flow->playView;
    EXPECT_TRUE(flow->state.isPlaying);
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(flow->_btShop->activeSelf());
    EXPECT_EQ(play.textCountdown->text, "3");
    EXPECT_EQ(flow->state.time, 30.25f);

    // The two steps, 0.48 and 0.04 s, put the checks just before and just after the 0.5 s mark.
    StepSeconds(0.48);
    EXPECT_FALSE(hider(0).isPlaying) << "drivers come 0.5 s after the start";
    StepSeconds(0.04);
    EXPECT_TRUE(hider(0).isPlayer);
    EXPECT_NE(hider(0).GetComponent<HiderPlayerController>(), nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(hider(i).isPlaying) << i;
        EXPECT_TRUE(hider(i).canRescueOthers) << i;
        // Hider 0 is the player's, so the computer's controller belongs on the other five.
        EXPECT_EQ(hider(i).GetComponent<HiderAIController>() != nullptr, i > 0) << i;
    }
    EXPECT_NE(seeker().GetComponent<SeekerAIController>(), nullptr);
    EXPECT_FALSE(seeker().isPlaying) << "the seeker waits for the countdown";
    EXPECT_TRUE(flow->_animationHand[0]->sceneObject().activeSelf()) << "the player's hands show";

    // The label counts ticks of the countdown and not seconds: it reads 3 at the start, 2 at 1.02
    // s, 1 at 3.02 s and 0 at 5.02 s.
    StepSeconds(0.5);  // 1.02 s
    EXPECT_EQ(play.textCountdown->text, "2");
    StepSeconds(2.0);  // 3.02 s
    EXPECT_EQ(play.textCountdown->text, "1");
    StepSeconds(2.0);  // 5.02 s
    EXPECT_EQ(play.textCountdown->text, "0");
    EXPECT_FALSE(flow->state.isCountdownPlayingTime);
    EXPECT_EQ(flow->state.time, 30.25f) << "the timer stands during the countdown";
    EXPECT_FALSE(flow->radarForward->sceneObject().activeSelf());
    // Zero on the label is not yet the start. The seeker, the radar and the timer begin together a
    // moment later, before 5.42 s.
    StepSeconds(0.4);  // 5.42 s
    EXPECT_TRUE(flow->state.isCountdownPlayingTime);
    EXPECT_TRUE(seeker().isPlaying);
    EXPECT_TRUE(flow->radarForward->sceneObject().activeSelf());
    EXPECT_EQ(flow->radarForward->target.Get(), &seeker().sceneObject());
    EXPECT_TRUE(play.topObject->activeSelf());
    EXPECT_LT(flow->state.time, 30.25f);

    // The timer runs out 30.25 s after the countdown; the player's hider wins.
    StepSeconds(30.1);  // 35.52 s
    EXPECT_FALSE(flow->state.gameEnd);
    // Less than a second is left and shows as 0:00, so the label reaches zero before the match
    // ends.
    EXPECT_EQ(play.textTime->text, "0:00");
    // An end between 35.52 and 35.72 s, less the 30.25 s of the timer, puts the timer's start
    // between 5.27 and 5.47 s.
    StepSeconds(0.2);  // 35.72 s
    EXPECT_TRUE(flow->state.gameEnd);
    EXPECT_FALSE(flow->state.isPlaying);
    EXPECT_FALSE(LoseShown());
    EXPECT_TRUE(flow->_effectWin->activeSelf());
    EXPECT_EQ(seeker().state, Seeker::State::Lose);
    // The blocker is up from the win until the win screen opens.
    EXPECT_TRUE(flow->blocker->activeSelf());
    StepSeconds(2.9);
    EXPECT_FALSE(WinShown());
    StepSeconds(0.2);
    EXPECT_TRUE(WinShown()) << "the win screen comes 3 s after the win";
    EXPECT_FALSE(flow->blocker->activeSelf());
    EXPECT_TRUE(log->Contains("Match won on level 1 in Hide mode: the time ran out"));
}

TEST_F(GameFlowTest, SeekModeDriversAndLossByTimeOut) {
    BuildScene({{30.0f, 3.0f}});
    StartMatch(GameMode::Seek);
    StepSeconds(0.52);
    EXPECT_TRUE(seeker().isPlayer);
    const auto* controller = seeker().GetComponent<SeekerPlayerControler>();
    ASSERT_NE(controller, nullptr);
    // The player's seeker moves by the display's joystick.
    ASSERT_NE(seeker().GetComponent<PlayerMovement>(), nullptr);
    EXPECT_EQ(seeker().GetComponent<PlayerMovement>()->joystick, flow->playView->joystick);
    // Seek mode has its own set of hands, separate from the set checked in Hide mode.
    EXPECT_TRUE(flow->_animationHandFuzzle[0]->sceneObject().activeSelf());
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(hider(i).GetComponent<HiderAIController>(), nullptr) << i;
        // Rescues belong to Hide mode, where the same flag is true for all six hiders.
        EXPECT_FALSE(hider(i).canRescueOthers) << i;
        // The hiders already play while the seeker still waits for the countdown, which gives them
        // time to get away.
        EXPECT_TRUE(hider(i).isPlaying) << i;
    }
    StepSeconds(5.0);
    EXPECT_TRUE(seeker().isPlaying);
    EXPECT_TRUE(flow->radarForward->sceneObject().activeSelf()) << "the player's own view is drawn";
    EXPECT_EQ(flow->radarForward->target.Get(), &seeker().sceneObject());
    // 0.52 + 5.0 + 30.3 = 35.82 s after the start, just past the end of the timer.
    StepSeconds(30.3);
    EXPECT_TRUE(flow->state.gameEnd);
    EXPECT_TRUE(LoseShown()) << "a Seek-mode time-out loses at once";
    ASSERT_TRUE(flow->loseView->textTitle);
    EXPECT_EQ(flow->loseView->textTitle->text, "TIME'S UP!") << "nobody was caught";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hider(i).state, Hider::State::Win) << i;
}

// The player sees the hands of the stored skin instead of the body of that skin.
TEST_F(GameFlowTest, TheStoredSkinPicksTheHandsAndTheHiddenBody) {
    BuildScene();
    for (GameMode mode : {GameMode::Hide, GameMode::Seek}) {
        for (int skin : {0, 1}) {
            // The skin must be stored before the level is loaded again and the match started, so
            // that the new characters and hands take it up.
            Preferences::SetInt(mode == GameMode::Hide ? "HiderID" : "SeekerID", skin);
            flow->ClearLevel();
            flow->LoadLevel();
            StartMatch(mode);
            StepSeconds(1.1);  // drivers attached and the camera's flight over
            const auto& hands = mode == GameMode::Hide ? flow->_animationHand : flow->_animationHandFuzzle;
            for (int i = 0; i < 2; ++i) {
                // The skin number is the index into the hands, and the hands of the other skin
                // have to be off. The same number picks the body that is hidden below.
                EXPECT_EQ(hands[static_cast<size_t>(i)]->sceneObject().activeSelf(), i == skin)
                    << GameModeName(mode) << " skin " << skin;
            }
            const AnimationController& body = mode == GameMode::Hide
                                                  ? *hider(0).animator[static_cast<size_t>(skin)]
                                                  : *seeker().animator[static_cast<size_t>(skin)];
            EXPECT_FALSE(body.sceneObject().activeSelf()) << GameModeName(mode) << " skin " << skin;
        }
    }
}

TEST_F(GameFlowTest, SeekCatchesPayAtOnceAndTheThresholdWins) {
    BuildScene({{30.0f, 2.0f}});
    StartMatchAndCountdown(GameMode::Seek);
    hider(3).GetCaught();
    // A catch by the player's seeker pays 5 coins straight away, and the start view's coin label
    // follows at once.
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(flow->startView->textCoin->text, "5");
    EXPECT_EQ(flow->state.caughtHiderCount, 1);
    // The markers fill from index 0, one for each catch, in green for Seek mode.
    EXPECT_EQ(flow->playView->imagesCount[0]->color, PlayView::kGreen);
    EXPECT_FALSE(flow->state.gameEnd);
    // A coin picked up on the way counts too.
    CoinController& coin = Create("Coin").AddComponent<CoinController>();
    coin.value = 3;
    // Raises the shared pick-up event directly, so no character has to walk to the coin.
    CoinController::CoinCollectedEvent.Invoke(&seeker(), &coin);
    hider(1).GetCaught();
    // 5 for the first catch, 3 for the coin and 5 for the second catch.
    EXPECT_EQ(coins(), 13);
    EXPECT_TRUE(flow->state.gameEnd) << "two catches reach the threshold of two";
    EXPECT_EQ(seeker().state, Seeker::State::Win);
    EXPECT_FALSE(hider(0).isPlaying);
    StepSeconds(3.02);
    ASSERT_TRUE(WinShown());
    // What the match paid, counted up from nothing: the two catches and the coin.
    WinView& win = *flow->winView;
    EXPECT_EQ(win.textRescue->text, "Caught 2");
    EXPECT_TRUE(win.Tallying());
    // The win screen has been open for a few hundredths of a second here, far less than
    // kTallySeconds, so the total is still on its way up.
    EXPECT_LT(std::stoi(win.textTotalReward->text), 13) << "the total counts up";
    StepSeconds(WinView::kTallySeconds);
    EXPECT_FALSE(win.Tallying());
    // Two catches at 5 coins. With the 3 coins picked up, this makes the total of 13.
    EXPECT_EQ(win.textRescueReward->text, "10");
    EXPECT_EQ(win.textCollectedReward->text, "3");
    EXPECT_EQ(win.textTotalReward->text, "13");
    EXPECT_EQ(win.totalReward, 13) << "what the spin multiplies";
}

TEST_F(GameFlowTest, ThresholdOfZeroOrAboveSixOnlyEndsByTheTimer) {
    BuildScene({{30.0f, 0.0f}, {30.0f, 7.0f}});
    for (int level : {1, 2}) {
        UserData::current->level = level;
        flow->ClearLevel();
        flow->LoadLevel();
        StartMatchAndCountdown(GameMode::Seek);
        // Catches every hider. A threshold of 0 does not count as reached, and 7 is out of reach
        // with six hiders, so neither level is won by catching.
        for (int i = 0; i < 6; ++i)
            hider(i).GetCaught();
        EXPECT_EQ(flow->state.caughtHiderCount, 6);
        EXPECT_FALSE(flow->state.gameEnd) << "level " << level;
        StepSeconds(30.3);
        EXPECT_TRUE(LoseShown()) << "level " << level;
        // The lose screen stays open until it is closed, and an open one would satisfy LoseShown
        // in the next pass.
        flow->loseView->Close();
    }
}

// Stored counts at the top of their range (a damaged or edited store) stay there instead of
// wrapping to negative coins or a tutorial shown again.
TEST_F(GameFlowTest, CountsAtTheEndOfTheirRangeStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    BuildScene({{30.0f, 6.0f}, {40.0f, 6.0f}});
    UserData::current->level = std::numeric_limits<int>::min();
    flow->ClearLevel();
    flow->LoadLevel();
    ASSERT_TRUE(flow->state.levelInstance);
    // (-2147483648 - 1) mod 2 is 1: the second template.
    EXPECT_EQ(flow->state.levelInstance->duration, 40.0f)
        << "the smallest level number still lands on a template";

    UserData::current->coin = kMax;
    // The largest count still means that the mode was played before, so the match starts without
    // the tutorial and the count has no room to rise.
    Preferences::SetInt("SeekMode", kMax);
    flow->OnPlayModeSeek();
    EXPECT_TRUE(flow->state.isPlaying) << "no tutorial";
    EXPECT_EQ(Preferences::GetInt("SeekMode"), kMax);
    StepSeconds(5.5);
    // The 5 coins for this catch have no room either, so the amount and its label stay at the
    // largest value.
    hider(2).GetCaught();
    EXPECT_EQ(coins(), kMax);
    EXPECT_EQ(flow->startView->textCoin->text, std::to_string(kMax));
}

TEST_F(GameFlowTest, HideCatchesAndRescues) {
    BuildScene();
    StartMatchAndCountdown(GameMode::Hide);
    hider(2).GetCaught();
    hider(4).GetCaught();
    EXPECT_EQ(coins(), 0) << "catches pay nothing in Hide mode";
    EXPECT_EQ(flow->state.caughtHiderCount, 2);
    // Index 1 is the marker of the second catch. Hide mode colours it yellow, where Seek mode uses
    // green.
    EXPECT_EQ(flow->playView->imagesCount[1]->color, PlayView::kYellow);

    hider(2).GetReleased(&hider(3));  // freed by a computer hider
    EXPECT_EQ(flow->state.caughtHiderCount, 1);
    // The markers follow the count and not the hider: with the count down from 2 to 1, the second
    // marker goes back to its default colour although the first hider caught was the one freed.
    EXPECT_EQ(flow->playView->imagesCount[1]->color, flow->playView->colorCountDefault);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(flow->state.rescuedHiderCount, 0);

    // The rescuer decides the pay. A rescue by the player's hider brings 5 coins and is counted,
    // while the one by hider 3 above changed the caught count alone.
    hider(4).GetReleased(&hider(0));  // freed by the player
    EXPECT_EQ(flow->state.caughtHiderCount, 0);
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(flow->state.rescuedHiderCount, 1);
    EXPECT_EQ(flow->startView->textCoin->text, "5");
}

TEST_F(GameFlowTest, PlayerCaughtLosesAfterTheCaptureDelayAndTheMatchGoesOn) {
    BuildScene();
    StartMatchAndCountdown(GameMode::Hide);
    hider(0).GetCaught();
    // 1.46 and then 0.06 s put the checks on both sides of the 1.5 s mark.
    StepSeconds(1.46);
    EXPECT_FALSE(LoseShown());
    StepSeconds(0.06);
    EXPECT_TRUE(LoseShown()) << "the capture reaches the controller 1.5 s after the catch";
    ASSERT_TRUE(flow->loseView->textTitle);
    EXPECT_EQ(flow->loseView->textTitle->text, "CAUGHT!");
    EXPECT_TRUE(flow->state.gameEnd);
    // A lost player stays caged, so no team-mate can undo the outcome.
    EXPECT_FALSE(hider(0).canBeRescued);
    EXPECT_TRUE(seeker().isPlaying) << "the others play on behind the lose screen";
    EXPECT_TRUE(hider(1).isPlaying);
    const float time = flow->state.time;
    Step(10);
    // The timer stops with the outcome, so it cannot bring a second one while the others play on.
    EXPECT_EQ(flow->state.time, time) << "without a timer";

    // With hider 0 this makes six caught. The seeker stops in its win pose, but the match is
    // already lost and must not turn into a win.
    for (int i = 1; i < 6; ++i)
        hider(i).GetCaught();
    EXPECT_EQ(flow->state.caughtHiderCount, 6);
    EXPECT_EQ(seeker().state, Seeker::State::Win) << "six catches stop the seeker in its win pose";
    // Longer than the 3 s that a win screen takes to appear, so a win that was wrongly declared
    // would show by now.
    StepSeconds(3.5);
    EXPECT_FALSE(WinShown());
    EXPECT_TRUE(log->Contains("Match lost on level 1 in Hide mode: the player's hider was caught"));
}

TEST_F(GameFlowTest, TimeOutInHideModeWinsWithOthersCaught) {
    BuildScene();
    StartMatchAndCountdown(GameMode::Hide);
    hider(1).GetCaught();
    hider(5).GetCaught();
    hider(1).canBeRescued = hider(5).canBeRescued = false;  // no team-mate wanders by to free them
    StepSeconds(30.5);
    ASSERT_TRUE(flow->state.gameEnd);
    for (int i = 0; i < 6; ++i) {
        // A hider that sits caught at the end keeps that state; the win pose is for those still
        // free.
        EXPECT_EQ(hider(i).state, (i == 1 || i == 5) ? Hider::State::Caught : Hider::State::Win) << i;
        EXPECT_FALSE(hider(i).isPlaying) << i;
    }
    StepSeconds(3.0);
    EXPECT_TRUE(WinShown());
    EXPECT_FALSE(LoseShown());
}

TEST_F(GameFlowTest, FirstOutcomeDecides) {
    BuildScene();
    for (bool timeOutFirst : {true, false}) {
        flow->ClearLevel();
        flow->LoadLevel();
        StartMatchAndCountdown(GameMode::Hide);
        // Both outcomes come one after the other with no step between them, so the second meets a
        // match that has ended but whose win screen is not open yet.
        if (timeOutFirst) {
            flow->OnTimeOut();
            flow->OnHiderPlayerCaught();
        } else {
            flow->OnHiderPlayerCaught();
            flow->OnTimeOut();
        }
        const bool won = timeOutFirst;
        // The lose screen is up without a step. The 1.5 s of the capture pass before
        // OnHiderPlayerCaught is called, not after it.
        EXPECT_EQ(LoseShown(), !won);
        EXPECT_EQ(hider(0).canBeRescued, won) << "only a loss keeps the player caged";
        // Long enough for a delayed win screen, which must not come up after a loss.
        StepSeconds(3.1);
        EXPECT_EQ(WinShown(), won);
        flow->winView->Close();
        flow->loseView->Close();
    }
}

TEST_F(GameFlowTest, SpaceKeyDeclaresAllCaught) {
    BuildScene();
    StartMatchAndCountdown(GameMode::Seek);
    // The key is held for one step, in which the controller sees it, and then let go so that it
    // does not stay down.
    Input::InjectKey(KeyCode::Space, true);
    Step();
    Input::InjectKey(KeyCode::Space, false);
    // No hider was caught; the key alone declares the win.
    EXPECT_TRUE(flow->state.gameEnd);
    EXPECT_EQ(seeker().state, Seeker::State::Win);
    StepSeconds(3.1);
    EXPECT_TRUE(WinShown());
}

TEST_F(GameFlowTest, OnlyThePlayersCoinsPay) {
    BuildScene();
    StartMatchAndCountdown(GameMode::Hide);
    CoinController& coin = Create("Coin").AddComponent<CoinController>();
    coin.value = 3;
    // The event is shared by all characters, so the controller has to look at who collected. Hider
    // 2 is run by the computer and earns the player nothing.
    CoinController::CoinCollectedEvent.Invoke(&hider(2), &coin);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(flow->state.collectedCoin, 0);
    CoinController::CoinCollectedEvent.Invoke(&hider(0), &coin);
    EXPECT_EQ(coins(), 3);
    EXPECT_EQ(flow->state.collectedCoin, 3);
    EXPECT_EQ(flow->startView->textCoin->text, "3");

    hider(3).GetReleased(&hider(0));  // one rescue too (count goes negative; nothing cares)
    flow->OnTimeOut();
    // The 3 s until the win screen opens and then the whole count-up, after which the labels hold
    // their final amounts.
    StepSeconds(3.1 + WinView::kTallySeconds);
    EXPECT_EQ(flow->winView->textCollectedReward->text, "3");
    EXPECT_EQ(flow->winView->textRescueReward->text, "5");
    // 3 coins picked up and 5 for the rescue.
    EXPECT_EQ(flow->winView->textTotalReward->text, "8");
}

TEST_F(GameFlowTest, PendingBoostGoesToThePlayerOnce) {
    BuildScene();
    flow->state.useSpeedBoost = true;
    StartMatch(GameMode::Hide);
    StepSeconds(0.52);
    // In Hide mode the boost is handed over with the player's controller, half a second after the
    // start, and the flag is cleared so that it is used once.
    EXPECT_FALSE(flow->state.useSpeedBoost);
    EXPECT_FLOAT_EQ(hider(0).GetComponent<HiderPlayerController>()->speedMultiplier, 1.5f);

    flow->ClearLevel();
    flow->LoadLevel();
    flow->state.useSpeedBoost = true;
    StartMatch(GameMode::Seek);
    StepSeconds(0.52);
    const auto* controller = seeker().GetComponent<SeekerPlayerControler>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(flow->state.useSpeedBoost) << "the seeker's boost waits for the countdown";
    EXPECT_FLOAT_EQ(controller->speedMultiplier, 1.5f);
    StepSeconds(5.0);
    EXPECT_FALSE(flow->state.useSpeedBoost);
    // The player's seeker has a multiplier of 1.5 before any boost, and the boost multiplies it
    // again: 1.5 * 1.5 = 2.25.
    EXPECT_FLOAT_EQ(controller->speedMultiplier, 2.25f);
}

TEST_F(GameFlowTest, ClearLevelRemovesTheLevelAndRestsTheCamera) {
    BuildScene();
    // Gives the resting place a rotation of its own, so a camera that was simply left unturned
    // would fail the comparison below.
    flow->_firstPosCamera->transform().SetRotation(math::Euler(30.0f, 45.0f, 0.0f));
    for (GameMode mode : {GameMode::Hide, GameMode::Seek}) {
        StartMatchAndCountdown(mode);
        flow->OnTimeOut();
        // The effect is on in both modes, although a time-out is a win in Hide mode and a loss in
        // Seek mode.
        ASSERT_TRUE(flow->_effectWin->activeSelf());
        // These references turn false when their object is destroyed, so they can still be asked
        // after ClearLevel; plain pointers would dangle.
        Ref<Hider> first = roster().hiders[0];
        Ref<Seeker> oldSeeker = roster().seeker;
        Ref<LevelController> level = flow->state.levelInstance;
        const NavMeshDataInstance nav = flow->state.currentNavMeshDataInstance;
        ASSERT_TRUE(nav.valid());
        flow->ClearLevel();
        EXPECT_FALSE(first);
        EXPECT_FALSE(oldSeeker);
        EXPECT_FALSE(level);
        EXPECT_TRUE(roster().hiders.empty());
        EXPECT_FALSE(nav.valid()) << "the level's navigation data leaves the engine";
        EXPECT_FALSE(flow->_effectWin->activeSelf());
        EXPECT_FALSE(flow->radarForward->sceneObject().activeSelf());
        EXPECT_FALSE(flow->blocker->activeSelf()) << "the pending win screen's blocker goes with it";
        for (const auto& hands : {flow->_animationHand[0], flow->_animationHandFuzzle[0]})
            EXPECT_FALSE(hands->sceneObject().activeSelf());
        const Transform& camera = flow->gameCamera->transform();
        const Transform& rest = flow->_firstPosCamera->transform();
        EXPECT_NEAR(math::Distance(camera.position(), rest.position()), 0.0f, 1e-4f);
        EXPECT_LT(math::Angle(camera.rotation(), rest.rotation()), 0.01f);
        // A time-out in Seek mode opened this screen, and ClearLevel is not what closes it here.
        flow->loseView->Close();
        flow->LoadLevel();
    }
}

TEST_F(GameFlowTest, DestroyingTheControllerRemovesTheLevelsNavigationData) {
    BuildScene();
    const NavMeshDataInstance nav = flow->state.currentNavMeshDataInstance;
    ASSERT_TRUE(nav.valid());
    // There is no ClearLevel before this, so the controller's own destruction has to take the
    // navigation data out.
    SceneObject::Destroy(flow->sceneObject());
    Step();
    EXPECT_FALSE(nav.valid());
}

TEST_F(GameFlowTest, AMatchLeftEarlyDoesNotReachIntoTheNextLevel) {
    BuildScene();
    StartMatch(GameMode::Hide);
    StepSeconds(1.0);
    flow->OnAllHidersCaught();  // declared won during the countdown
    StepSeconds(3.1);
    ASSERT_TRUE(WinShown());
    flow->winView->NextButtonClicked();
    // 1.0 + 3.1 + 3.0 = 7.1 s after the old match began, while a countdown is over before 5.42 s.
    // One that was still running would have started the new level's seeker and timer.
    StepSeconds(3.0);  // past where the old countdown would have ended
    EXPECT_FALSE(flow->state.isCountdownPlayingTime);
    EXPECT_FALSE(seeker().isPlaying);
    EXPECT_TRUE(StartShown());
    // Going on from the win screen has raised the level by one and loaded it.
    EXPECT_EQ(flow->startView->textLevel->text, "LEVEL 2");
}

TEST_F(GameFlowTest, LevelColoursTintTheBackgroundAndTheFog) {
    const Color wall(0.8f, 0.3f, 0.2f, 1.0f);
    const Color floor(0.1f, 0.6f, 0.3f, 1.0f);
    BuildScene();
    // Copied out before the slot is overwritten. The new template calls this copy, builds the
    // usual level and adds the two materials before LoadLevel gets to read them.
    Template<LevelController> plain = flow->levelTemplates[0];
    flow->levelTemplates[0] = [plain, wall, floor](Scene& s) {
        Ref<LevelController> level = plain(s);
        level->materialWall = Material::Make("Lit", wall);
        level->materialFloor = Material::Make("Lit", floor);
        return level;
    };
    flow->materialBackground = Material::Make("Unlit");
    flow->ClearLevel();
    flow->LoadLevel();
    EXPECT_EQ(flow->materialBackground->color(), wall);
    // The camera clears to the level's sky, moved a little towards the wall colour.
    const Color sky = flow->state.levelInstance->look.sky;
    const Color background = flow->gameCamera->backgroundColor;
    EXPECT_GT(glm::distance(background, sky), 0.0f);
    // The shift is less than a fifth of the way from the sky colour to the wall colour.
    EXPECT_LT(glm::distance(background, sky), glm::distance(wall, sky) * 0.2f);
    // The fog takes the floor's colour as it is, while the background material takes the wall's.
    EXPECT_EQ(RenderSettings::Current().fogColor, floor);
    EXPECT_TRUE(RenderSettings::Current().shadows);
}

// The remote values start once analytics is up, whether that happens before the match scene
// starts or after.
TEST_F(GameFlowTest, RemoteConfigurationStartsWhenAnalyticsIsReady) {
    for (bool readyFirst : {true, false}) {
        // The message from the first pass would otherwise satisfy the check in the second.
        log->Clear();
        auto& analytics = World::Get().GetSystem<LocalAnalytics>();
        // Analytics needs 0.1 s to come up, so the 0.5 s stepped below is enough in either order.
        analytics.SetDependencyLatency(0.1);
        analytics.SetDependencyStatus(DependencyStatus::Available);
        SceneObject& trackerObject = Create("Tracker");
        trackerObject.AddComponent<TrackerController>();
        if (readyFirst) StepSeconds(0.5);
        // Confirms the order under test. In the second pass it also shows that the readiness of
        // the first one is gone.
        ASSERT_EQ(Tracker::IsReady(), readyFirst);
        BuildScene();
        if (!readyFirst) {
            EXPECT_FALSE(log->Contains("RemoteConfig configured and ready!"));
            StepSeconds(0.5);
        }
        EXPECT_TRUE(log->Contains("RemoteConfig configured and ready!")) << readyFirst;
        EXPECT_EQ(analytics.userProperties().at("unlock_level"), "1");
        flow->ClearLevel();
        SceneObject::Destroy(flow->sceneObject());
        // The tracker goes as well as the controller, so the next pass starts with analytics not
        // ready.
        SceneObject::Destroy(trackerObject);
        Step();
    }
}

}  // namespace
}  // namespace peekaboo
