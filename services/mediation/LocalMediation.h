#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/core/EngineSystem.h"
#include "services/ServiceSettings.h"
#include "services/ShowingAd.h"
#include "services/mediation/MediationSdk.h"

namespace peekaboo {

// The local ad network. Loads answer after a latency with a fill chance, a shown ad stays on
// screen (drawn by the ad overlay) until it is closed, a rewarded ad pays after its watch time,
// every impression pays its revenue, and a shown banner pays again at each refresh.
class LocalMediation : public EngineSystem, public MediationSdk {
  public:
    LocalMediation();

    void SetSdkKey(std::string_view key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId) override {
        Load(adUnitId, FullScreenAdKind::Interstitial);
    }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override {
        Show(adUnitId, FullScreenAdKind::Interstitial);
    }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, FullScreenAdKind::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId, FullScreenAdKind::Rewarded); }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // Knobs, read at the moment they are needed.
    MediationSettings& settings() { return settings_; }

    // The ad on screen, if any, and the player's hand on it.
    std::optional<ShowingAd> Showing() const;
    // Closes the ad on screen once its close button works. False when there is nothing to close yet.
    bool Close();
    void Click();
    bool bannerVisible() const { return banner_ && banner_->visible && banner_->loaded; }
    int loadRequests() const { return loadRequests_; }

  private:
    struct Unit {
        FullScreenAdKind kind = FullScreenAdKind::Interstitial;
        bool loading = false;
        bool ready = false;
    };
    struct Screen {
        std::uint64_t id = 0;
        FullScreenAdKind kind = FullScreenAdKind::Interstitial;
        std::string adUnitId;
        double shownAt = 0.0;
        bool rewardGranted = false;
    };
    struct BannerState {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        bool loaded = false;
        bool loading = false;
        bool visible = false;
        std::uint64_t generation = 0;
    };

    void Load(const std::string& adUnitId, FullScreenAdKind kind);
    bool IsReady(const std::string& adUnitId) const;
    void Show(const std::string& adUnitId, FullScreenAdKind kind);
    FullScreenAdEvents& EventsFor(FullScreenAdKind kind);
    AdInfo InfoFor(const std::string& adUnitId, FullScreenAdKind kind) const;
    void LoadBanner();
    void ScheduleBannerRefresh();
    void PayBannerImpression();
    double Roll();

    MediationSettings settings_;
    std::mt19937 random_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit> units_;
    std::optional<Screen> screen_;
    std::uint64_t nextScreenId_ = 1;
    std::optional<BannerState> banner_;
    int loadRequests_ = 0;
};

}  // namespace peekaboo
