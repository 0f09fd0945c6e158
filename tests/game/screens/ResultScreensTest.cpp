/*
 * These tests build the start, win, lose and tutorial screens under one canvas, call their views
 * directly and read back texts and active flags. On the win screen Open starts a swinging needle,
 * a frame turns its angle into a multiplier, and a spin pays by where the needle stands when the
 * rewarded ad closes. A test that needs a fixed angle must kill the needle's tween before setting
 * it, or the next frame moves it again. The last test also starts the local ad and analytics
 * services, and clears the static state they use before the next case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/analytics/Tracker.h"
#include "game/analytics/TrackerController.h"
#include "game/data/UserData.h"
#include "game/screens/LoseScreenBuilder.h"
#include "game/screens/LoseView.h"
#include "game/screens/StartScreenBuilder.h"
#include "game/screens/StartView.h"
#include "game/screens/ToastMessage.h"
#include "game/screens/TutorialScreenBuilder.h"
#include "game/screens/WinScreenBuilder.h"
#include "game/screens/WinView.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/mediation/LocalMediation.h"
#include "support/EngineFixture.h"
#include "support/FastServices.h"

namespace peekaboo {
namespace {

class ResultScreensTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Euler angles may read back as 0 to 360. DeltaAngle folds them to the signed range around
    // zero, so 300 becomes -60 and can be compared with the zone limits.
    float NeedleAngle(const WinView& win) const {
        return math::DeltaAngle(0.0f, win.rectTransformNeedle->transform().localEulerAngles().z);
    }
    // The angle only holds once tweenNeedleRotate has been killed.
    void SetNeedle(WinView& win, float degrees) {
        win.rectTransformNeedle->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
    }

    // SetUp points this at the canvas of the current engine. After a TearDown and SetUp within a
    // test, views built earlier must not be used again.
    SceneObject* canvas = nullptr;
};

TEST_F(ResultScreensTest, StartViewShowsLevelAndCoins) {
    StartScreenBuilder::Screen start = StartScreenBuilder::Build(*canvas, {}, *canvas);
    start.view->SetLevel(7);
    start.view->SetCoin(0);
    EXPECT_EQ(start.view->textLevel->text, "LEVEL 7");
    EXPECT_EQ(start.view->textCoin->text, "0");
    start.view->SetCoin(1234567);
    EXPECT_EQ(start.view->textCoin->text, "1234567") << "no grouping";
    // Close and Open are judged by the object that should vanish during play, not by the view's
    // own object.
    start.view->Close();
    EXPECT_FALSE(start.view->inactiveOnPlayGame->activeSelf());
    start.view->Open();
    EXPECT_TRUE(start.view->inactiveOnPlayGame->activeSelf());
}

TEST_F(ResultScreensTest, NeedleZones) {
    struct Case {
        float degrees;
        int multiplier;
    };
    // Above 18 pays 2, from 18 down to just above -41 pays 3, from -41 to just above -78 pays 4,
    // and -78 or less pays 5, so each limit belongs to the higher multiple. Angles over 180 are
    // folded first: 350 is -10, 300 is -60 and 181 is -179.
    const Case cases[] = {{90.0f, 2},  {18.5f, 2},  {18.0f, 3},  {0.0f, 3},   {-40.9f, 3}, {-41.0f, 4},
                          {-77.9f, 4}, {-78.0f, 5}, {-90.0f, 5}, {350.0f, 3}, {300.0f, 4}, {181.0f, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(WinView::MultiplierAt(c.degrees), c.multiplier) << c.degrees;
}

TEST_F(ResultScreensTest, WinRewardTextsAndMultiplierLabel) {
    Ref<WinView> win = WinScreenBuilder::Build(*canvas);
    // Two rescues at 50 make 100, and 35 collected brings the total to 135, which is passed in as
    // its own argument.
    win->SetRewardHideMode(2, 50, 35, 135);
    EXPECT_EQ(win->textRescue->text, "Rescue 2");
    EXPECT_EQ(win->textRescueReward->text, "100");
    EXPECT_EQ(win->textCollectedReward->text, "35");
    EXPECT_EQ(win->textTotalReward->text, "135");
    EXPECT_EQ(win->totalReward, 135);

    win->Open();
    win->tweenNeedleRotate.Kill();  // hold the needle still to read the zones
    SetNeedle(*win, -60.0f);
    Step();
    EXPECT_EQ(win->spinMutiply, 4);
    EXPECT_EQ(win->textMultiply->text, "x4");
    // -60 and -50 both lie in the x4 zone, so a frame at -50 must leave this planted text alone.
    // Moving to 10 enters x3 and writes the label again.
    win->textMultiply->text = "marker";
    SetNeedle(*win, -50.0f);
    Step();
    EXPECT_EQ(win->textMultiply->text, "marker") << "rewritten only when the zone changes";
    SetNeedle(*win, 10.0f);
    Step();
    EXPECT_EQ(win->textMultiply->text, "x3");
}

TEST_F(ResultScreensTest, NeedleSwingsWhileOpenAndRestartsFromZero) {
    Ref<WinView> win = WinScreenBuilder::Build(*canvas);
    win->Open();
    EXPECT_TRUE(win->sceneObject().activeSelf());
    EXPECT_TRUE(win->spinObject->activeSelf());
    EXPECT_TRUE(UiButton::Find("win.spin")->transform().IsChildOf(win->spinObject->transform()))
        << "the spin button goes with the meter";
    float lowest = 0.0f;
    float highest = 0.0f;
    // 85 frames for 1.7 s means a frame of 0.02 s. The extremes are gathered over the whole cycle,
    // so the test does not depend on when the needle turns.
    for (int i = 0; i < 85; ++i) {  // one 1.7 s cycle
        Step();
        lowest = std::min(lowest, NeedleAngle(*win));
        highest = std::max(highest, NeedleAngle(*win));
    }
    EXPECT_GT(highest, 18.0f) << "reaches the x2 zone";
    EXPECT_LT(lowest, -78.0f) << "reaches the x5 zone";

    // The needle goes on past the full cycle, so the zero read after reopening comes from Open and
    // not from a swing that has just come round.
    StepSeconds(0.3);
    win->Close();
    EXPECT_FALSE(win->sceneObject().activeSelf());
    EXPECT_FALSE(win->tweenNeedleRotate.IsActive());
    // Exact equality is fair here, as nothing should write the angle once the tween is gone.
    const float stopped = NeedleAngle(*win);
    Step(10);
    EXPECT_EQ(NeedleAngle(*win), stopped);

    win->Open();
    // No frame runs between Open and this reading, so it sees the starting angle itself.
    EXPECT_NEAR(NeedleAngle(*win), 0.0f, 1e-4f);
    EXPECT_TRUE(win->tweenNeedleRotate.IsActive());
}

TEST_F(ResultScreensTest, ButtonsCallTheirSlotThenClose) {
    Ref<WinView> win = WinScreenBuilder::Build(*canvas);
    Ref<LoseView> lose = LoseScreenBuilder::Build(*canvas);
    std::string calls;
    // The slot records whether the screen is active at the moment of the call, which is how the
    // order of slot and close is seen. The slots capture locals by reference, so they must not run
    // after this test returns.
    win->OnNext = [&] { calls += "next(" + std::to_string(win->sceneObject().activeSelf()) + ")"; };
    win->OnReplay = [&] { calls += "replay "; };
    lose->OnSkip = [&] { calls += "skip "; };
    lose->OnBoost = [&] { calls += "boost "; };

    win->Open();
    win->NextButtonClicked();
    EXPECT_EQ(calls, "next(1)") << "the slot runs while the screen is still up";
    EXPECT_FALSE(win->sceneObject().activeSelf());
    win->Open();
    win->ReplayButtonClicked();
    EXPECT_FALSE(win->sceneObject().activeSelf());

    struct Press {
        void (LoseView::*button)();
        const char* call;
    };
    const Press presses[] = {{&LoseView::SkipButtonClicked, "skip "},
                             {&LoseView::BoostButtonClicked, "boost "},
                             {&LoseView::ReplayButtonClicked, ""}};  // no slot set: still closes
    for (const Press& p : presses) {
        calls.clear();
        // Each press closes the screen, so it is opened again for the next one.
        lose->Open();
        ((*lose).*p.button)();
        EXPECT_EQ(calls, p.call);
        EXPECT_FALSE(lose->sceneObject().activeSelf());
    }
}

TEST_F(ResultScreensTest, ScreenButtonsCarryTheirIds) {
    StartScreenBuilder::Build(*canvas, {}, *canvas);
    WinScreenBuilder::Build(*canvas);
    Ref<LoseView> lose = LoseScreenBuilder::Build(*canvas);
    TutorialScreenBuilder::Build(*canvas, {}, *canvas);
    // Find also returns the buttons of screens that are still hidden; being shown matters only for
    // pressing.
    for (const char* id : {"hide", "seek", "shop", "settings", "win.next", "win.replay", "win.spin",
                           "lose.replay", "lose.skip", "lose.boost", "letgo"}) {
        EXPECT_NE(UiButton::Find(id), nullptr) << id;
    }
    lose->Open();
    UiButton* replay = UiButton::Find("lose.replay");
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->IsPressable());
    // This press goes through the button itself rather than the view's method, so it also proves
    // that the id is wired to the right action.
    EXPECT_TRUE(replay->Click());
    EXPECT_FALSE(lose->sceneObject().activeSelf());
    EXPECT_FALSE(UiButton::Find("win.next")->IsPressable()) << "a hidden screen's buttons cannot be pressed";
}

// The spin with the local ad network and analytics up: the reported outcome goes with what the
// player got.
TEST_F(ResultScreensTest, SpinReportsItsOutcome) {
    struct Case {
        double fill;
        const char* result;
        const char* total;
        int coinsAdded;
        bool spinShown;
        bool toast;
    };
    // With an ad available, x4 turns 135 into 540 and the spin adds the difference, 405 coins; the
    // first 135 are not paid here. Without one, the total and the coins stay as they were, the
    // meter stays up and a toast explains why.
    const Case cases[] = {{1.0, "_succeed", "540", 405, false, false}, {0.0, "_fail", "135", 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The loop variable is a reference into the array, so comparing addresses tells the first
        // case, which already has the engine from the fixture.
        if (&c != &cases[0]) {  // a fresh engine for each case
            TearDown();
            SetUp();
        }
        auto& analytics = World::Get().GetSystem<LocalAnalytics>();
        analytics.SetDependencyLatency(0.1);
        analytics.SetDependencyStatus(DependencyStatus::Available);
        Create("Tracker").AddComponent<TrackerController>();
        auto& m = World::Get().GetSystem<LocalMediation>().settings();
        testing::TuneForTests(m);
        // The fill rate is set before AdManager exists, so its very first ad request already meets
        // it.
        m.rewardedFill = c.fill;
        Create("AdManager").AddComponent<AdManager>();
        UserData::current = std::make_shared<UserData>();
        UserData::current->coin = 1000;
        ToastMessage::Clear();
        // 40 frames are 0.8 s, well over the analytics latency of 0.1 s. The check that follows
        // stops the test if the tracker is still not up.
        Step(40);
        ASSERT_TRUE(Tracker::IsReady());

        Ref<WinView> win = WinScreenBuilder::Build(*canvas);
        win->SetRewardHideMode(0, 5, 135, 135);
        win->Open();
        Step();
        win->OnSpineClicked();
        EXPECT_EQ(ToastMessage::Current() == std::optional<std::string>("Rewarded video is not ready"),
                  c.toast);
        StepSeconds(1.1);
        win->tweenNeedleRotate.Kill();  // the needle rests in the x4 zone when the reward comes
        win->rectTransformNeedle->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -60.0f));
        // Closing the ad is what brings the reward, so the needle had to be placed before this. In
        // the case without an ad the same steps must change nothing.
        World::Get().GetSystem<LocalMediation>().Close();
        StepSeconds(0.4);

        EXPECT_EQ(win->textTotalReward->text, c.total);
        EXPECT_EQ(UserData::current->coin, 1000 + c.coinsAdded);
        EXPECT_EQ(win->spinObject->activeSelf(), c.spinShown);
        // The claimed multiple stands where the meter was, so the card keeps no hole.
        EXPECT_EQ(win->textClaimed->sceneObject().activeSelf(), !c.spinShown);
        if (!c.spinShown) {
            EXPECT_EQ(win->textClaimed->text, "x4 CLAIMED!");
        }
        std::vector<std::string> reported;
        // Only the text parameters of ad_status events are joined, in the order they were sent,
        // and status_internet is left out of the comparison.
        for (const AnalyticsEvent& e : analytics.events()) {
            if (e.name != "ad_status") continue;
            std::string line;
            for (const AnalyticsParameter& param : e.parameters) {
                const std::string* text = std::get_if<std::string>(&param.value);
                if (text && param.name != "status_internet") line += param.name + "=" + *text + " ";
            }
            reported.push_back(line);
        }
        // The expected list has a single entry, so a second report for the same click would fail
        // as well.
        EXPECT_EQ(reported,
                  std::vector<std::string>{"action_name=_ads_reward status_Ad_position=spin status_result=" +
                                           std::string(c.result) + " "});
        // The callback slots and the current user are static and outlive the engine, so they are
        // cleared before the next case builds a new one.
        AdManager::ClearCallbackSlots();
        UserData::current.reset();
    }
}

}  // namespace
}  // namespace peekaboo
