/*
 * Plays the part of an ad SDK inside the process: random rolls decide whether loads succeed, and
 * results go back through callbacks posted to ServiceDispatcher. Initialize has to finish before
 * an app-open load can succeed. Show on a loaded ad leads to Present, which keeps the ad in
 * showing_ until Close clears it, so one ad is on screen at a time. Banners belong to the caller
 * and are tracked here by weak pointers.
 */
#include "services/appopen/LocalAppOpen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/AdOverlay.h"
#include "services/ServiceDispatcher.h"

namespace peekaboo {

// Has to be owned by a shared_ptr, since Show calls shared_from_this; it also keeps a reference to
// the SDK, which must outlive it.
class LocalAppOpen::LocalAd : public AppOpenAd, public std::enable_shared_from_this<LocalAd> {
  public:
    explicit LocalAd(LocalAppOpen& sdk) : sdk_(sdk) {}
    void Show() override { sdk_.Present(shared_from_this()); }
    // Present sets this before its displayFail test, so a failed display uses the ad up, while a
    // refusal because another ad is showing leaves it usable.
    bool shown = false;

  private:
    LocalAppOpen& sdk_;
};

class LocalAppOpen::LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
  public:
    explicit LocalBanner(LocalAppOpen& sdk) : sdk_(sdk) {}

    void LoadAd(const AdRequest&) override {
        // A call during a pending load gets no notification of its own.
        if (loading) return;
        loading = true;
        // Weak, so a pending load does not keep a released banner alive; its result is then
        // dropped without a notification.
        std::weak_ptr<LocalBanner> self = shared_from_this();
        ServiceDispatcher::Get().Post(
            [self, &sdk = sdk_] {
                auto banner = self.lock();
                if (!banner) return;
                banner->loading = false;
                if (sdk.Roll() < sdk.settings_.bannerFill) {
                    banner->loaded = true;
                    banner->OnAdLoaded.Invoke();
                } else {
                    banner->OnAdFailedToLoad.Invoke(AdError{"No fill"});
                }
            },
            sdk_.settings_.loadLatency);
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }

    bool loading = false;
    bool loaded = false;
    bool visible = true;  // a new banner shows as soon as it has an ad

  private:
    LocalAppOpen& sdk_;
};

LocalAppOpen::LocalAppOpen() : settings_(ServiceSettings::Get().appOpen), random_(settings_.seed) {}

// The generator yields 0 to 2^32 - 1, so the result is at least 0 and below 1: 1073741824 gives
// 0.25. With the strict comparisons at the callers, a fill of 0 never succeeds and a fill of 1
// always does.
double LocalAppOpen::Roll() {
    return static_cast<double>(random_()) / 4294967296.0;
}

void LocalAppOpen::Initialize(std::function<void()> onComplete) {
    if (initialized_) {
        ServiceDispatcher::Get().Post(std::move(onComplete));
        return;
    }
    initializing_ = true;
    ServiceDispatcher::Get().Post(
        [this, onComplete = std::move(onComplete)] {
            initializing_ = false;
            initialized_ = true;
            if (onComplete) onComplete();
        },
        settings_.initLatency);
}

void LocalAppOpen::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                 LoadCompletion completion) {
    auto& dispatcher = ServiceDispatcher::Get();
    // Refusals skip the load latency and draw no random number, so they do not shift later fill
    // results.
    if (!initialized_ || adUnitId.empty()) {
        const char* why = initialized_ ? "Invalid ad unit" : "The SDK is not initialised";
        dispatcher.Post([completion = std::move(completion), why] {
            AdError error{why};
            if (completion) completion(nullptr, &error);
        });
        return;
    }
    dispatcher.Post(
        [this, completion = std::move(completion)] {
            if (Roll() < settings_.fill) {
                if (completion) completion(std::make_shared<LocalAd>(*this), nullptr);
            } else {
                // The error lives only for the duration of the call; a completion that needs it
                // later has to copy it.
                AdError error{"No fill"};
                if (completion) completion(nullptr, &error);
            }
        },
        settings_.loadLatency);
}

void LocalAppOpen::Present(const std::shared_ptr<LocalAd>& ad) {
    auto& dispatcher = ServiceDispatcher::Get();
    std::weak_ptr<LocalAd> weak = ad;
    auto fail = [&dispatcher, weak](const char* why) {
        dispatcher.Post([weak, why] {
            if (auto a = weak.lock()) a->OnAdFailedToPresentFullScreenContent.Invoke(AdError{why});
        });
    };
    if (ad->shown) return fail("The ad has already been shown");
    if (showing_) return fail("Another ad is showing");
    ad->shown = true;
    if (settings_.displayFail) return fail("The ad could not be presented");
    // This strong reference keeps the ad alive on screen even if the game drops its own pointer.
    showing_ = ad;
    shownAt_ = Time::unscaledTime;
    AdOverlay::Get();  // drawn from the next frame on
    const AdValue value{settings_.currency, settings_.revenueMicros};
    dispatcher.Post([weak, value] {
        auto a = weak.lock();
        if (!a) return;
        a->OnAdDidPresentFullScreenContent.Invoke();
        a->OnAdDidRecordImpression.Invoke();
        a->OnPaidEvent.Invoke(value);
    });
    // A negative autoClose leaves closing to the player. The delay is at least closeDelay because
    // Close refuses earlier calls: autoClose 1 with closeDelay 5 fires at 5 seconds.
    if (settings_.autoClose >= 0.0) {
        dispatcher.Post(
            [this, weak] {
                // The ad may have been closed by hand and another shown since, so the timer closes
                // only its own ad.
                if (showing_ && showing_ == weak.lock()) Close();
            },
            std::max(settings_.autoClose, settings_.closeDelay));
    }
}

std::optional<ShowingAd> LocalAppOpen::Showing() const {
    if (!showing_) return std::nullopt;
    const double shown = Time::unscaledTime - shownAt_;
    ShowingAd out;
    out.kind = FullScreenAdKind::AppOpen;
    out.countdown = std::max(0.0, settings_.closeDelay - shown);
    // The tolerance absorbs rounding: a timer due at 5 seconds may measure 4.9999999, and the
    // automatic close, which is tried once, would be refused.
    out.canClose = shown + 1e-6 >= settings_.closeDelay;
    return out;
}

bool LocalAppOpen::Close() {
    auto showing = Showing();
    if (!showing || !showing->canClose) return false;
    // If showing_ was the last owner, the reset destroys the ad and no dismissal is reported.
    std::weak_ptr<LocalAd> weak = showing_;
    showing_.reset();
    ServiceDispatcher::Get().Post([weak] {
        if (auto a = weak.lock()) a->OnAdDidDismissFullScreenContent.Invoke();
    });
    return true;
}

std::shared_ptr<BannerView> LocalAppOpen::CreateBanner(const std::string&, AdSize, AdPosition) {
    auto banner = std::make_shared<LocalBanner>(*this);
    AdOverlay::Get();
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(banner);
    return banner;
}

bool LocalAppOpen::bannerVisible() const {
    for (const auto& weak : banners_) {
        if (auto b = weak.lock(); b && b->loaded && b->visible) return true;
    }
    return false;
}

}  // namespace peekaboo
