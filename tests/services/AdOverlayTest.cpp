/*
 * Drives the shared ad overlay with the local mediation and app-open systems and checks what a
 * player would see and could press. A test loads an ad, shows it and steps frames so that the
 * callbacks and the overlay catch up, then reads the overlay through its singleton. SetUp removes
 * latency and makes fills certain, so a single frame is enough for a load. The SDK must be started
 * before the first load, which SetUp does with its own Step. Close and reward delays stay above
 * zero there, because the countdown is part of what is tested.
 */
#include "services/AdOverlay.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/appopen/LocalAppOpen.h"
#include "services/mediation/LocalMediation.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

const std::string kUnit = "0123456789abcdef";

class AdOverlayTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        sdk = &World::Get().GetSystem<LocalMediation>();
        auto& s = sdk->settings();
        s.initLatency = 0.0;
        s.loadLatency = 0.0;
        s.interstitialFill = s.rewardedFill = s.bannerFill = 1.0;
        s.closeDelay = 0.5;
        s.rewardDelay = 1.0;
        // A negative value turns self-closing off, so an ad stays up until a test presses its
        // button.
        s.autoClose = -1.0;
        // The key needs its full 86 characters; a shorter one is refused and the SDK would not
        // start.
        sdk->SetSdkKey(std::string(86, 'k'));
        sdk->InitializeSdk();
        Step();
    }

    // Walks from the graphic up through its parents, because a raycast may hit any child of the
    // panel and not the panel itself. A null graphic, meaning nothing was hit, gives false.
    bool IsOverlay(const UiGraphic* graphic) const {
        for (const Transform* t = graphic ? &graphic->transform() : nullptr; t; t = t->parent()) {
            if (&t->sceneObject() == AdOverlay::Get().panel()) return true;
        }
        return false;
    }

    LocalMediation* sdk = nullptr;
};

TEST_F(AdOverlayTest, FullScreenAdCoversTheGameCountsDownAndClosesByItsButton) {
    // A game button filling the screen beneath.
    SceneObject& game = Create("GameCanvas");
    game.AddComponent<Canvas>();
    game.AddComponent<UiImage>();
    bool gamePressed = false;
    game.AddComponent<UiButton>().onClick = [&] { gamePressed = true; };

    sdk->LoadInterstitial(kUnit);
    Step();
    sdk->ShowInterstitial(kUnit);
    Step();
    AdOverlay& overlay = AdOverlay::Get();
    ASSERT_TRUE(overlay.panel());
    EXPECT_TRUE(overlay.panel()->ActiveInHierarchy());
    EXPECT_STREQ(overlay.ShowingKindName(), "interstitial");
    EXPECT_EQ(overlay.kindText()->text, "Advertisement");
    // One 0.02 s frame has passed of the 0.5 s delay, leaving 0.48 s, which is displayed rounded
    // up to a whole second.
    EXPECT_EQ(overlay.countdownText()->text, "Close in 1");

    const Vec2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    EXPECT_TRUE(IsOverlay(EventSystem::Get().Raycast(centre))) << "the game beneath gets no touches";

    UiButton* close = UiButton::Find("ad.close");
    ASSERT_EQ(close, overlay.closeButton());
    // The button can be found while it counts down but refuses the press, and Click reports that
    // by returning false.
    EXPECT_FALSE(close->IsPressable());
    EXPECT_FALSE(close->Click());
    // While it counts down, the button looks greyed out; then it lights up.
    const UiImage* face = close->GetComponent<UiImage>();
    ASSERT_TRUE(face);
    const float waitingAlpha = face->color.a;
    EXPECT_LT(waitingAlpha, 0.6f);
    // With the frame stepped after the show this makes 25 frames, or 0.5 s, which is just the
    // close delay.
    Step(24);
    EXPECT_TRUE(close->IsPressable());
    EXPECT_EQ(overlay.countdownText()->text, "");
    EXPECT_FLOAT_EQ(face->color.a, 1.0f);
    EXPECT_TRUE(close->Click());
    Step();
    // The panel object is kept and merely made inactive, so the pointer stays usable after the ad
    // has gone.
    EXPECT_FALSE(overlay.panel()->ActiveInHierarchy());
    EXPECT_EQ(overlay.ShowingKindName(), nullptr);
    EXPECT_FALSE(IsOverlay(EventSystem::Get().Raycast(centre)));
    EXPECT_FALSE(gamePressed);
}

TEST_F(AdOverlayTest, RewardedCountdownRunsToTheReward) {
    sdk->LoadRewardedAd(kUnit);
    Step();
    sdk->ShowRewardedAd(kUnit);
    Step();
    AdOverlay& overlay = AdOverlay::Get();
    EXPECT_STREQ(overlay.ShowingKindName(), "rewarded");
    EXPECT_EQ(overlay.countdownText()->text, "Reward in 1");
    // The show frame plus these 50 make 1.02 s, just past the 1.0 s reward delay. The ad is still
    // open, so the text changes without a close.
    Step(50);
    EXPECT_EQ(overlay.countdownText()->text, "Reward granted");
}

TEST_F(AdOverlayTest, AppOpenAdUsesTheSameOverlay) {
    auto& appOpen = World::Get().GetSystem<LocalAppOpen>();
    appOpen.settings().initLatency = appOpen.settings().loadLatency = 0.0;
    // No close delay, so the button can be pressed on the first frame the ad is up.
    appOpen.settings().closeDelay = 0.0;
    appOpen.Initialize(nullptr);
    Step();
    std::shared_ptr<AppOpenAd> ad;
    appOpen.LoadAppOpenAd("unit", ScreenOrientation::Portrait, {},
                          [&](std::shared_ptr<AppOpenAd> a, const AdError*) { ad = std::move(a); });
    Step();
    ASSERT_TRUE(ad);
    ad->Show();
    Step();
    EXPECT_STREQ(AdOverlay::Get().ShowingKindName(), "appopen");
    EXPECT_TRUE(UiButton::Find("ad.close")->Click());
    Step();
    EXPECT_FALSE(AdOverlay::Get().panel()->ActiveInHierarchy());
}

TEST_F(AdOverlayTest, ShownBannerIsAStripAlongTheBottom) {
    sdk->CreateBanner(kUnit, BannerPosition::BottomCenter);
    sdk->ShowBanner(kUnit);
    Step(2);
    AdOverlay& overlay = AdOverlay::Get();
    ASSERT_TRUE(overlay.banner());
    EXPECT_TRUE(overlay.BannerShown());
    EXPECT_TRUE(overlay.banner()->ActiveInHierarchy());
    // The banner root is what gets switched on and off; its first child is the visible strip,
    // whose screen area is measured here.
    auto* strip = overlay.banner()->transform().children().front()->sceneObject().GetComponent<UiRect>();
    const UiArea area = strip->ScreenArea();
    // Screen y grows upwards, so a minimum of 0 puts the strip on the bottom edge.
    EXPECT_NEAR(area.min.y, 0.0f, 1e-3);
    EXPECT_NEAR(area.min.x, 0.0f, 1e-3);
    EXPECT_NEAR(area.max.x, static_cast<float>(Screen::width()), 1e-3);
    EXPECT_GT(area.max.y, 0.0f);
    sdk->HideBanner(kUnit);
    Step();
    EXPECT_FALSE(overlay.banner()->ActiveInHierarchy());
}

}  // namespace
}  // namespace peekaboo
