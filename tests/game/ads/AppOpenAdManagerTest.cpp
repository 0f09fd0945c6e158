/*
 * Tests the app-open ad manager against a local ad service, with a splash scene that creates the
 * manager and an empty game scene to move on to. The path under test is load, show, then dismissal
 * or failure. What the manager does with a loaded ad depends on the active scene: the splash shows
 * it, and elsewhere it is kept. Log lines stand in for callbacks, so a capture has to exist before
 * the step whose messages it should hold.
 */
#include "game/ads/AppOpenAdManager.h"
#include "support/FastServices.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "game/analytics/ServicesFixture.h"
#include "services/appopen/LocalAppOpen.h"

namespace peekaboo {
namespace {

class AppOpenAdManagerTest : public testing::ServicesTest {
  protected:
    // The base set-up runs first, since the service is then looked up in the world. Registering a
    // scene only stores its builder, so no manager exists until the splash is loaded.
    void SetUp() override {
        ServicesTest::SetUp();
        auto& s = appOpen().settings();
        testing::TuneForTests(s);
        SceneManager::Register(0, "Splash", [this](Scene& splash) {
            // Placed, like the ad manager, on an object that lives for the whole run.
            SceneObject& object = splash.CreateObject("AppOpen");
            SceneObject::DontDestroyOnLoad(object);
            manager = &object.AddComponent<AppOpenAdManager>();
        });
        SceneManager::Register(1, "Game", [](Scene&) {});
    }

    static LocalAppOpen& appOpen() { return World::Get().GetSystem<LocalAppOpen>(); }
    std::string SceneName() const { return SceneManager::ActiveSceneName(); }

    // The splash with the manager started and its SDK up.
    void StartInSplash() {
        SceneManager::LoadSceneNow(0);
        Step(10);
        ASSERT_TRUE(appOpen().initialized());
    }

    // Set when the splash is built and null before that. The scene object owns the component,
    // which survives the change to the game scene, so the pointer stays usable there.
    AppOpenAdManager* manager = nullptr;
};

TEST_F(AppOpenAdManagerTest, StartsTheSdkThenRequestsItsBanner) {
    LogCapture log;
    StartInSplash();
    EXPECT_TRUE(log.Contains("Second ad SDK is initialized"));
    ASSERT_TRUE(manager->bannerView);
    Step(30);
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    EXPECT_TRUE(appOpen().bannerVisible());
    manager->HideBanner();
    EXPECT_FALSE(appOpen().bannerVisible());
}

// In the splash a finished load leads straight to display, without a call to ShowAdIfAvailable.
// Closing the ad loads the game scene and starts the next load.
TEST_F(AppOpenAdManagerTest, AnAdLoadedInTheSplashShowsAtOnceAndItsDismissalMovesOn) {
    StartInSplash();
    LogCapture log;
    manager->LoadAd();
    // 26 frames are 0.52 s, just enough for the load to finish.
    Step(26);
    ASSERT_TRUE(appOpen().Showing());
    Step();
    EXPECT_TRUE(manager->isShowingAd);
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_TRUE(log.Contains("Recorded ad impression"));
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const LogLine& l) {
        return l.text == "Received paid event. (currency: USD, value: 2500";
    }));
    manager->ShowAdIfAvailable();  // one on screen already: nothing happens
    EXPECT_FALSE(log.Contains("Failed to present"));

    Step(10);
    ASSERT_TRUE(appOpen().Close());
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_FALSE(manager->isShowingAd);
    // A weak pointer does not keep the old ad alive. If it is gone, lock() gives null, which also
    // differs from the newly loaded ad.
    std::weak_ptr<AppOpenAd> previous = manager->ad;
    Step(30);
    EXPECT_TRUE(manager->IsAdAvailable());
    EXPECT_NE(manager->ad, previous.lock()) << "the next ad is loaded and kept";
    EXPECT_FALSE(appOpen().Showing()) << "outside the splash nothing shows it";
}

// Without an ad the player is not held in the splash: the scene changes on the first error. The
// retry goes on in the game scene, because the manager's object is not destroyed with the splash.
TEST_F(AppOpenAdManagerTest, ALoadErrorInTheSplashMovesOnAtOnceAndRetriesFiveSecondsLater) {
    appOpen().settings().fill = 0.0;
    StartInSplash();
    int loads = 0;
    LogCapture log;
    manager->LoadAd();
    Step(26);
    EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill)"));
    EXPECT_EQ(SceneName(), "Game");
    loads = static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& l) {
        return l.text.starts_with("Failed to load");
    }));
    EXPECT_EQ(loads, 1);
    auto failures = [&log] {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [](const LogLine& l) { return l.text.starts_with("Failed to load"); });
    };
    // The retry waits in real time, so a paused game does not hold it back.
    Time::timeScale = 0.0f;
    Step(250 + 20);  // not yet: 5 s of real time, then the load's latency
    EXPECT_EQ(failures(), 1);
    // The second failure falls between 270 and 280 frames after the check, that is 5.4 to 5.6 s:
    // the 5 s wait and then about half a second of loading.
    Step(10);
    EXPECT_EQ(failures(), 2);
    Time::timeScale = 1.0f;
    appOpen().settings().fill = 1.0;
    // The retry already waiting finds an ad this time, so a failed retry leads to another one.
    Step(250 + 30);
    EXPECT_TRUE(manager->IsAdAvailable());
}

// An ad that could not be presented is not offered again. The manager lets go of it in the same
// frame and has a replacement after the usual load time.
TEST_F(AppOpenAdManagerTest, AFailedPresentationDropsTheAdAndLoadsAnother) {
    StartInSplash();
    SceneManager::LoadScene(1);
    Step();
    manager->LoadAd();
    Step(26);
    ASSERT_TRUE(manager->IsAdAvailable());
    EXPECT_FALSE(appOpen().Showing()) << "loaded outside the splash: kept, not shown";
    appOpen().settings().displayFail = true;
    LogCapture log;
    // Watched through a weak pointer, because a shared one held here would keep the ad alive and
    // the expiry check at the end could not pass.
    std::weak_ptr<AppOpenAd> failed = manager->ad;
    manager->ShowAdIfAvailable();
    Step();
    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: The ad could not be presented)"));
    EXPECT_FALSE(manager->IsAdAvailable()) << "dropped at once";
    Step(26);
    EXPECT_TRUE(manager->IsAdAvailable());
    EXPECT_TRUE(failed.expired()) << "the failed ad was dropped";
}

}  // namespace
}  // namespace peekaboo
