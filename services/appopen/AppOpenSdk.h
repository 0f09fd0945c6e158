#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CallbackList.h"

namespace peekaboo {

// A paid impression: `value` in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

struct AdError {
    std::string message;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// A request; the game sends empty ones.
struct AdRequest {
    class Builder {
      public:
        AdRequest Build() const { return {}; }
    };
};

// A loaded app-open ad. Shown once; its notifications come on the main thread.
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    CallbackList<> OnAdDidDismissFullScreenContent;
    CallbackList<const AdError&> OnAdFailedToPresentFullScreenContent;
    CallbackList<> OnAdDidPresentFullScreenContent;
    CallbackList<> OnAdDidRecordImpression;
    CallbackList<const AdValue&> OnPaidEvent;
    virtual void Show() = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    CallbackList<> OnAdLoaded;
    CallbackList<const AdError&> OnAdFailedToLoad;
    CallbackList<> OnAdOpening;
    CallbackList<> OnAdClosed;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The second ad SDK: app-open ads and its own banner.
class AppOpenSdk {
  public:
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    virtual ~AppOpenSdk() = default;
    // The SDK this build talks to, as ServiceRegistry chooses it.
    static AppOpenSdk& Get();

    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Exactly one of `ad` and `error` is set in the completion.
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, LoadCompletion completion) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
};

}  // namespace peekaboo
