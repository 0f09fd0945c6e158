/*
 * Runs the splash frame by frame against the local ad networks and checks when, and how often, it
 * gives way to the game scene. Several paths lead out of it: an interstitial's answer, the
 * app-open ad's answer or dismissal, and a seven-second load as the last resort. They race each
 * other, so the game scene is replaced by a counter that shows whether a second path loaded it
 * again. A frame lasts 0.02 s, which is how the frame counts map to the times in the tests.
 */
#include "game/scenes/SplashScene.h"

#include <ostream>

#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/analytics/PushEventController.h"
#include "game/analytics/ServicesFixture.h"
#include "game/data/SerializeEventHandler.h"
#include "services/AdOverlay.h"
#include "services/appopen/LocalAppOpen.h"

namespace peekaboo {
namespace {

class SplashSceneTest : public testing::ServicesTest {
  protected:
    // The game scene is registered as a function that just counts, which keeps these tests to the
    // splash and its services. The app-open network gets short fixed delays and a full fill, so
    // its ad and banner arrive at known frames, and tests close the ad themselves.
    void SetUp() override {
        ServicesTest::SetUp();
        SceneManager::Register(0, "Splash", SplashScene::Build);
        SceneManager::Register(1, "Game", [this](Scene&) { ++gameLoads; });
        auto& a = appOpen().settings();
        a.initLatency = 0.1;
        a.loadLatency = 0.5;
        a.fill = a.bannerFill = 1.0;
        a.closeDelay = 0.2;
        a.autoClose = -1.0;
        a.displayFail = false;
    }

    static LocalAppOpen& appOpen() { return World::Get().GetSystem<LocalAppOpen>(); }

    // The scene is built here but no frame has run yet, so the ad manager exists and hasn't
    // started. Tests use that gap to change its ad unit ids; settings and preferences have to be
    // in place before the call.
    void StartSplash() {
        SceneManager::LoadSceneNow(0);
        ads = world().FindObjectOfType<AdManager>();
        ASSERT_TRUE(ads);
    }

    std::string SceneName() const { return SceneManager::ActiveSceneName(); }

    // Flattens each ad_status event into its values joined by spaces, in the order they were sent,
    // for example "_force_ads Start_Ads _succeed _yes". Each value has to be a string: std::get
    // throws on another type, which fails the test.
    std::vector<std::string> AdStatusEvents() const {
        std::vector<std::string> out;
        for (const auto& e : analytics().events()) {
            if (e.name != "ad_status") continue;
            std::string text;
            for (const auto& p : e.parameters)
                text += (text.empty() ? "" : " ") + std::get<std::string>(p.value);
            out.push_back(text);
        }
        return out;
    }

    AdManager* ads = nullptr;
    int gameLoads = 0;
};

// The start at 0.02 s plus seven seconds gives 7.02 s, which is frame 351: after 350 frames the
// splash is still up, and one more leaves it. The services have to outlive that change, so each
// must be found in the persistent scene and not in the one that was unloaded.
TEST_F(SplashSceneTest, MovesOnAfterSevenSecondsWhenNoAdLoadsKeepingItsServices) {
    mediation().settings().interstitialFill = 0.0;
    StartSplash();
    Step(350);  // the ad manager starts in the first frame, at 0.02 s
    EXPECT_EQ(SceneName(), "Splash");
    Step();
    EXPECT_EQ(SceneName(), "Game");

    Scene& persistent = world().Persistent();
    for (Component* survivor : std::initializer_list<Component*>{
             world().FindObjectOfType<AdManager>(), world().FindObjectOfType<TrackerController>(),
             world().FindObjectOfType<PushEventController>(),
             world().FindObjectOfType<SerializeEventHandler>()}) {
        ASSERT_TRUE(survivor);
        EXPECT_EQ(&survivor->sceneObject().scene(), &persistent) << survivor->name();
    }
    EXPECT_EQ(world().FindObjectOfType<AdManager>()->transform().parent()->sceneObject().name, "Ads");
    EXPECT_EQ(&AdManager::Instance(), world().FindObjectOfType<AdManager>());
    EXPECT_TRUE(AdStatusEvents().empty());
}

TEST_F(SplashSceneTest, TheSevenSecondsAreGameTime) {
    mediation().settings().interstitialFill = 0.0;
    // At half speed a frame adds 0.01 s of game time, so the start at 0.01 s plus seven seconds
    // falls on frame 701, the sum of the two steps below. The scale is static and is put back at
    // the end for the tests that follow.
    Time::timeScale = 0.5f;
    StartSplash();
    Step(699);
    EXPECT_EQ(SceneName(), "Splash");
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    Time::timeScale = 1.0f;
}

TEST_F(SplashSceneTest, MovesOnAtOnceWithoutAnAdWhenAnInterstitialLoadsInsideTheInterval) {
    StartSplash();
    // The ad is loaded at 0.62 s. Frame 30 is at 0.60 s, just before, and frame 32 at 0.64 s, just
    // after.
    Step(30);  // the SDK starts at 0.12 s and an ad loads 0.5 s later
    EXPECT_EQ(SceneName(), "Splash");
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_FALSE(mediation().Showing());
    EXPECT_TRUE(AdStatusEvents().empty()) << "a refusal inside the interval reports nothing";
    // Another 8 seconds, well past the point where the seven-second load would have fired.
    Step(400);
    EXPECT_EQ(SceneName(), "Game") << "the seven-second load was stopped";
}

TEST_F(SplashSceneTest, ShowsTheStartUpAdWhenTheCachedIntervalHasAlreadyEnded) {
    // An interval of 0 is already over when the ad loads, so the ad may be shown and the splash
    // has to stay until it is closed. Both unit ids are made equal below, which leaves no regular
    // unit to answer ahead of the start-up one.
    Preferences::SetInt("interstitialAds_Interval", 0);
    StartSplash();
    ads->InterstitialAdUnitId = ads->InterstitialAdUnitId_StartAds;  // a single load answers first
    Step(33);
    ASSERT_TRUE(mediation().Showing());
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_EQ(AdStatusEvents(), (std::vector<std::string>{"_force_ads Start_Ads _succeed _yes"}));
    Step(10);
    ASSERT_TRUE(mediation().Close());
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(UserData::current->fullAdsCount, 1);
}

TEST_F(SplashSceneTest, ReportsAFailedStartUpAdAndMovesOn) {
    // The interval is over here as well, but the two units keep their own ids. The attempt
    // therefore fails for want of a loaded ad, and unlike a refusal inside the interval this is
    // reported.
    Preferences::SetInt("interstitialAds_Interval", 0);
    StartSplash();
    // The regular unit answers first, while the start-up unit has nothing yet; the start-up
    // unit's answer in the same frame finds the splash already on its way out.
    Step(33);
    EXPECT_EQ(AdStatusEvents(), (std::vector<std::string>{"_force_ads Start_Ads _fail _yes"}));
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_FALSE(mediation().Showing());
}

TEST_F(SplashSceneTest, TheSevenSecondLoadDoesNotReloadAGameSceneEnteredAnotherWay) {
    mediation().settings().interstitialFill = 0.0;
    StartSplash();
    // Leaves the splash at 2 s by another route, then runs on to about 10 s, past the seven-second
    // mark. The count stays at 1 if the pending load sees that the splash has gone.
    Step(100);
    SceneManager::LoadScene(1);  // e.g. a dismissed app-open ad
    Step(400);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(SceneName(), "Game");
}

// The start-up interstitial on screen while the other start-up paths come in, in each order: the
// regular unit loading under it, the seven seconds running out, the app-open ad's answer.
struct StartUpOrder {
    const char* name;
    bool regularLoadsUnderTheAd;
    // Measured from the start of the splash and not from the moment the ad appears. It is the
    // earliest time: the test goes on trying if the ad can't be closed yet.
    double closeAt;  // seconds after the start
};

// Gives GoogleTest the case's name to print; without it the struct would be shown as raw bytes.
void PrintTo(const StartUpOrder& order, std::ostream* os) {
    *os << order.name;
}

class SplashStartUpOrder : public SplashSceneTest, public ::testing::WithParamInterface<StartUpOrder> {};

TEST_P(SplashStartUpOrder, TheGameSceneLoadsOnce) {
    const StartUpOrder& order = GetParam();
    Preferences::SetInt("interstitialAds_Interval", 0);
    appOpen().settings().fill = 0.0;  // its load error leaves the splash at once, a third path
    // The app-open error comes about 1.6 s after the start. That is after the splash has gone in
    // the case closing at 1 s, and under the open interstitial in those closing at 2 s and 8 s.
    appOpen().settings().loadLatency = 1.5;
    StartSplash();
    const std::string regular = ads->InterstitialAdUnitId;
    ads->InterstitialAdUnitId = ads->InterstitialAdUnitId_StartAds;  // the start-up unit answers first
    Step(33);
    ASSERT_TRUE(mediation().Showing());
    if (order.regularLoadsUnderTheAd) {
        // The regular id is put back and loaded while the start-up ad is showing. Its answer takes
        // 0.5 s and comes at about 1.16 s, before either case that uses it closes the ad.
        ads->InterstitialAdUnitId = regular;
        ads->LoadInterstitial();
    }
    // The 33 frames above took 0.66 s, so this reaches closeAt: 0.34 s more for a close at 1 s,
    // 7.34 s more for one at 8 s. Each refused close lets one more frame pass, and the 10 seconds
    // afterwards give every remaining path time to fire.
    StepSeconds(order.closeAt - 0.66);
    while (!mediation().Close())
        Step();
    StepSeconds(10.0);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(gameLoads, 1);
}

// The two early closes leave the seven-second load to run out after the splash has gone. The two
// at 8 s let it run out under the open ad, once alone and once after the regular unit has answered
// too.
INSTANTIATE_TEST_SUITE_P(Cases, SplashStartUpOrder,
                         ::testing::Values(StartUpOrder{"ClosedAtOnce", false, 1.0},
                                           StartUpOrder{"RegularUnitLoadsUnderTheAd", true, 2.0},
                                           StartUpOrder{"ClosedAfterTheSevenSeconds", false, 8.0},
                                           StartUpOrder{"RegularUnitThenSevenSeconds", true, 8.0}),
                         [](const ::testing::TestParamInfo<StartUpOrder>& info) { return info.param.name; });

TEST_F(SplashSceneTest, TheSecondAdSdkStartsWithTheSplashAndTheLaterBannerCoversTheEarlier) {
    mediation().settings().interstitialFill = 0.0;  // the splash waits its seven seconds
    StartSplash();
    auto* appOpenManager = world().FindObjectOfType<AppOpenAdManager>();
    ASSERT_TRUE(appOpenManager);
    EXPECT_EQ(appOpenManager->transform().parent()->sceneObject().name, "Ads");
    Step(20);
    EXPECT_TRUE(appOpen().initialized());

    // Its banner loads, and the app-open ad loads in the splash and shows at once; dismissing
    // it moves on.
    Step(30);
    EXPECT_TRUE(appOpen().bannerVisible());
    ASSERT_TRUE(appOpen().Showing());
    EXPECT_EQ(SceneName(), "Splash");
    // Longer than the 0.2 s closeDelay set in SetUp, so that the close is accepted.
    StepSeconds(0.3);
    ASSERT_TRUE(appOpen().Close());
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(&appOpenManager->sceneObject().scene(), &world().Persistent());
    EXPECT_TRUE(appOpen().bannerVisible()) << "the banner stays up in the game scene";

    // With the mediation banner up as well, both lie along the bottom, where the networks draw
    // them, and the one shown later covers the earlier.
    StepSeconds(2.0);
    AdOverlay& overlay = AdOverlay::Get();
    overlay.Refresh();
    ASSERT_TRUE(mediation().bannerVisible());
    ASSERT_TRUE(overlay.mediationStrip() && overlay.appOpenStrip());
    EXPECT_TRUE(overlay.mediationStrip()->activeSelf());
    EXPECT_TRUE(overlay.appOpenStrip()->activeSelf());
    const UiRect* first = overlay.mediationStrip()->GetComponent<UiRect>();
    const UiRect* second = overlay.appOpenStrip()->GetComponent<UiRect>();
    EXPECT_FLOAT_EQ(first->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(second->anchoredPosition.y, 0.0f);
    // Siblings with a higher index are drawn later and so on top. Both strips start at the bottom
    // edge, which is why the inset below equals the top of one banner and not the sum of two.
    EXPECT_GT(overlay.mediationStrip()->transform().GetSiblingIndex(),
              overlay.appOpenStrip()->transform().GetSiblingIndex())
        << "the mediation banner came up second";
    EXPECT_FLOAT_EQ(overlay.BottomInset(), first->ScreenArea().max.y) << "one banner's height is kept clear";
    StepSeconds(7.0);
    EXPECT_EQ(gameLoads, 1) << "the seven seconds found the splash gone";
}

TEST_F(SplashSceneTest, ShowsTheGamesNameWhileItIsUp) {
    mediation().settings().interstitialFill = 0.0;
    StartSplash();
    Step();
    // A text counts when it is active along with its parents, so a title that is in the scene but
    // hidden doesn't pass.
    const UiText* title = nullptr;
    for (const UiText* text : world().FindObjectsOfType<UiText>()) {
        if (text->text == SplashScene::kTitle && text->sceneObject().ActiveInHierarchy()) title = text;
    }
    ASSERT_TRUE(title);
    const Camera* camera = world().FindObjectOfType<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_NE(camera->backgroundColor, Color(0.0f, 0.0f, 0.0f, 1.0f)) << "not a black screen";
}

// No frame is stepped after the splash is built, so the stored values must be applied during the
// build itself, before the ad manager's first frame can use them. The level list is stored as text
// split by bars: "5|6" becomes {5, 6}.
TEST_F(SplashSceneTest, LastAppliedRemoteValuesAreInForceFromTheStart) {
    Preferences::SetInt("interstitialAds_Interval", 12);
    Preferences::SetString("levelRateData", "5|6");
    StartSplash();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 12);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{5, 6}));
}

}  // namespace
}  // namespace peekaboo
