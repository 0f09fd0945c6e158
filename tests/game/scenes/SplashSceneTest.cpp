#include "game/scenes/SplashScene.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "game/analytics/PushEventController.h"
#include "game/analytics/ServicesFixture.h"
#include "game/data/SerializeEventHandler.h"

namespace peekaboo {
namespace {

class SplashSceneTest : public testing::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneManager::Register(0, "Splash", SplashScene::Build);
        SceneManager::Register(1, "Game", [](Scene&) {});
    }

    void StartSplash() {
        SceneManager::LoadSceneNow(0);
        ads = world().FindObjectOfType<AdManager>();
        ASSERT_TRUE(ads);
    }

    std::string SceneName() const { return SceneManager::ActiveSceneName(); }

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
};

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
    Step(30);  // the SDK starts at 0.12 s and an ad loads 0.5 s later
    EXPECT_EQ(SceneName(), "Splash");
    Step(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_FALSE(mediation().Showing());
    EXPECT_TRUE(AdStatusEvents().empty()) << "a refusal inside the interval reports nothing";
    Step(400);
    EXPECT_EQ(SceneName(), "Game") << "the seven-second load was stopped";
}

TEST_F(SplashSceneTest, ShowsTheStartUpAdWhenTheCachedIntervalHasAlreadyEnded) {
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
    int gameLoads = 0;
    SceneManager::Register(1, "Game", [&](Scene&) { ++gameLoads; });
    StartSplash();
    Step(100);
    SceneManager::LoadScene(1);  // e.g. a dismissed app-open ad
    Step(400);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(SplashSceneTest, LastAppliedRemoteValuesAreInForceFromTheStart) {
    Preferences::SetInt("interstitialAds_Interval", 12);
    Preferences::SetString("levelRateData", "5|6");
    StartSplash();
    EXPECT_EQ(RemoteConfigControl::interstitialAds_Interval, 12);
    EXPECT_EQ(RemoteConfigControl::rateLevels, (std::vector<std::int32_t>{5, 6}));
}

}  // namespace
}  // namespace peekaboo
