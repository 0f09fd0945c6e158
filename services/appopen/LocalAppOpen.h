#pragma once

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "services/ServiceSettings.h"
#include "services/ShowingAd.h"
#include "services/appopen/AppOpenSdk.h"

namespace peekaboo {

// The local stand-in of the second ad SDK: loads after a latency with a fill chance; a shown
// app-open ad stays on the overlay until closed and pays one impression.
class LocalAppOpen : public EngineSystem, public AppOpenSdk {
  public:
    LocalAppOpen();

    void Initialize(std::function<void()> onComplete) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       LoadCompletion completion) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    AppOpenSettings& settings() { return settings_; }
    bool initialized() const { return initialized_; }
    std::optional<ShowingAd> Showing() const;
    bool Close();
    bool bannerVisible() const;

  private:
    class LocalAd;
    class LocalBanner;
    friend class LocalAd;
    friend class LocalBanner;

    void Present(const std::shared_ptr<LocalAd>& ad);
    double Roll();

    AppOpenSettings settings_;
    std::mt19937 random_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::shared_ptr<LocalAd> showing_;
    double shownAt_ = 0.0;
    std::vector<std::weak_ptr<LocalBanner>> banners_;
};

}  // namespace peekaboo
