/*
 * Simulates a mediation network with interstitial, rewarded and banner ads, reporting outcomes
 * through event lists invoked from ServiceDispatcher callbacks. A valid key and a finished
 * InitializeSdk come first; then Load marks a unit ready, Show consumes it and fills screen_, and
 * Close empties it. Full-screen formats share one path and one screen, with EventsFor picking the
 * listeners. The single banner runs its own cycle of load, payment and refresh. Delayed callbacks
 * carry a screen id or banner generation, so those of a replaced ad do nothing.
 */
#include "services/mediation/LocalMediation.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/AdOverlay.h"
#include "services/ServiceDispatcher.h"

namespace peekaboo {

namespace {

// Error codes as the real SDK reports them.
constexpr int kNoFill = 204;
constexpr int kNotInitialised = -1;
constexpr int kAdNotReady = -24;
constexpr int kDisplayFailed = -23;

bool IsWellFormedSdkKey(std::string_view key) {
    if (key.size() != 86) return false;
    for (char c : key) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

const char* FormatName(FullScreenAdKind kind) {
    return kind == FullScreenAdKind::Rewarded ? "REWARDED" : "INTER";
}

}  // namespace

LocalMediation::LocalMediation() : settings_(ServiceSettings::Get().mediation), random_(settings_.seed) {}

double LocalMediation::Roll() {
    return static_cast<double>(random_()) / 4294967296.0;
}

void LocalMediation::SetSdkKey(std::string_view key) {
    sdkKey_ = std::string(key);
}

void LocalMediation::InitializeSdk() {
    // Repeated calls start nothing new. A rejected key sets neither flag, so a later call with a
    // well-formed key can still start the SDK.
    if (initialized_ || initializing_) return;
    // The key itself is the publisher's and stays out of the log.
    if (!IsWellFormedSdkKey(sdkKey_)) {
        Log::Error("Mediation SDK: the SDK key is missing or malformed; the SDK does not start");
        return;
    }
    initializing_ = true;
    ServiceDispatcher::Get().Post(
        [this] {
            initializing_ = false;
            // Set before the event, so a listener can request ads at once.
            initialized_ = true;
            OnSdkInitializedEvent.Invoke();
        },
        settings_.initLatency);
}

// Rewarded is returned as its base type, which lacks the reward event; Show therefore reaches that
// one through Rewarded directly.
FullScreenAdEvents& LocalMediation::EventsFor(FullScreenAdKind kind) {
    if (kind == FullScreenAdKind::Rewarded) return Rewarded;
    return Interstitial;
}

AdInfo LocalMediation::InfoFor(const std::string& adUnitId, FullScreenAdKind kind) const {
    return AdInfo{adUnitId, FormatName(kind), "Local", settings_.revenue};
}

void LocalMediation::Load(const std::string& adUnitId, FullScreenAdKind kind) {
    // Counts refused and duplicate requests too.
    ++loadRequests_;
    if (!initialized_) {
        ServiceDispatcher::Get().Post([this, kind, adUnitId] {
            EventsFor(kind).OnAdLoadFailedEvent.Invoke(adUnitId,
                                                       AdErrorInfo{kNotInitialised, "SDK not initialised"});
        });
        return;
    }
    Unit& unit = units_[adUnitId];
    unit.kind = kind;
    // A unit loads one ad at a time and holds at most one.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    ServiceDispatcher::Get().Post(
        [this, kind, adUnitId] {
            Unit& u = units_[adUnitId];
            // Both flags are updated before the events go out, so a listener can retry a failed
            // load or show the new ad from inside its handler.
            u.loading = false;
            const double fill =
                kind == FullScreenAdKind::Rewarded ? settings_.rewardedFill : settings_.interstitialFill;
            if (Roll() < fill) {
                u.ready = true;
                EventsFor(kind).OnAdLoadedEvent.Invoke(adUnitId, InfoFor(adUnitId, kind));
            } else {
                EventsFor(kind).OnAdLoadFailedEvent.Invoke(adUnitId, AdErrorInfo{kNoFill, "No fill"});
            }
        },
        settings_.loadLatency);
}

bool LocalMediation::IsReady(const std::string& adUnitId) const {
    // Uses find because indexing would add an entry for an unknown unit.
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.ready;
}

void LocalMediation::Show(const std::string& adUnitId, FullScreenAdKind kind) {
    auto& dispatcher = ServiceDispatcher::Get();
    const AdInfo info = InfoFor(adUnitId, kind);
    // A refusal because another ad is on screen leaves the unit ready, so it can be shown later
    // without a new load.
    if (!IsReady(adUnitId) || screen_) {
        dispatcher.Post([this, kind, adUnitId, info] {
            EventsFor(kind).OnAdDisplayFailedEvent.Invoke(adUnitId, AdErrorInfo{kAdNotReady, "Ad not ready"},
                                                          info);
        });
        return;
    }
    // Consumed before the displayFail test, so a failed display also needs a new load.
    units_[adUnitId].ready = false;
    if (settings_.displayFail) {
        dispatcher.Post([this, kind, adUnitId, info] {
            EventsFor(kind).OnAdDisplayFailedEvent.Invoke(
                adUnitId, AdErrorInfo{kDisplayFailed, "Display failed"}, info);
        });
        return;
    }
    // The unit id cannot identify a showing, since the same unit may be shown again. If screen 1
    // closes and screen 2 opens, the timers of screen 1 find id 2 and stop.
    const std::uint64_t id = nextScreenId_++;
    screen_ = Screen{id, kind, adUnitId, Time::unscaledTime, false};
    AdOverlay::Get();  // drawn from the next frame on
    dispatcher.Post([this, kind, adUnitId, info] {
        EventsFor(kind).OnAdDisplayedEvent.Invoke(adUnitId, info);
        EventsFor(kind).OnAdRevenuePaidEvent.Invoke(adUnitId, &info);
    });
    if (kind == FullScreenAdKind::Rewarded) {
        dispatcher.Post(
            [this, id, adUnitId, info] {
                if (!screen_ || screen_->id != id) return;  // closed before the end: no reward
                screen_->rewardGranted = true;
                Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, AdReward{"coins", 1}, info);
            },
            settings_.rewardDelay);
    }
    // Closing is tied to closeDelay, not to the reward: with autoClose 5, closeDelay 5 and
    // rewardDelay 30, the ad closes at 5 seconds and no reward is paid.
    if (settings_.autoClose >= 0.0) {
        dispatcher.Post(
            [this, id] {
                if (screen_ && screen_->id == id) Close();
            },
            std::max(settings_.autoClose, settings_.closeDelay));
    }
}

std::optional<ShowingAd> LocalMediation::Showing() const {
    if (!screen_) return std::nullopt;
    const double shown = Time::unscaledTime - screen_->shownAt;
    ShowingAd out;
    out.kind = screen_->kind;
    out.canClose = shown + 1e-6 >= settings_.closeDelay;
    out.rewardGranted = screen_->rewardGranted;
    // Until the reward is granted the countdown runs to it, even when the ad can already be
    // closed. With closeDelay 5 and rewardDelay 30, at 10 seconds canClose is true and the
    // countdown is 20.
    if (screen_->kind == FullScreenAdKind::Rewarded && !screen_->rewardGranted) {
        out.countdown = std::max(0.0, settings_.rewardDelay - shown);
    } else {
        out.countdown = std::max(0.0, settings_.closeDelay - shown);
    }
    return out;
}

bool LocalMediation::Close() {
    auto showing = Showing();
    if (!showing || !showing->canClose) return false;
    // Copied because the hidden notification needs the unit and kind after screen_ is cleared.
    const Screen closed = *screen_;
    screen_.reset();
    const AdInfo info = InfoFor(closed.adUnitId, closed.kind);
    ServiceDispatcher::Get().Post(
        [this, closed, info] { EventsFor(closed.kind).OnAdHiddenEvent.Invoke(closed.adUnitId, info); });
    return true;
}

// A click leaves the ad on screen, and each one is reported.
void LocalMediation::Click() {
    if (!screen_) return;
    const Screen shown = *screen_;
    const AdInfo info = InfoFor(shown.adUnitId, shown.kind);
    ServiceDispatcher::Get().Post(
        [this, shown, info] { EventsFor(shown.kind).OnAdClickedEvent.Invoke(shown.adUnitId, info); });
}

void LocalMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!initialized_) {
        Log::Warning("Mediation SDK: a banner was created before the SDK started");
        return;
    }
    // Replaces any earlier banner and starts hidden and unloaded. The higher generation makes
    // callbacks still pending for the old banner return early.
    banner_ = BannerState{adUnitId, position, false, false, false, banner_ ? banner_->generation + 1 : 1};
    AdOverlay::Get();
    LoadBanner();
}

void LocalMediation::LoadBanner() {
    if (!banner_ || banner_->loading) return;
    banner_->loading = true;
    const std::uint64_t generation = banner_->generation;
    ServiceDispatcher::Get().Post(
        [this, generation] {
            if (!banner_ || banner_->generation != generation) return;
            banner_->loading = false;
            // A copy, since a listener may call CreateBanner and overwrite banner_ while the event
            // is still using the name.
            const std::string unit = banner_->adUnitId;
            if (Roll() < settings_.bannerFill) {
                banner_->loaded = true;
                Banner.OnAdLoadedEvent.Invoke(unit, AdInfo{unit, "BANNER", "Local", settings_.bannerRevenue});
                // A banner that loads while hidden pays nothing yet; ShowBanner pays once it
                // becomes visible.
                if (banner_ && banner_->visible) PayBannerImpression();
            } else {
                Banner.OnAdLoadFailedEvent.Invoke(unit, AdErrorInfo{kNoFill, "No fill"});
            }
            // A banner keeps asking for new ads on its own.
            ScheduleBannerRefresh();
        },
        settings_.loadLatency);
}

void LocalMediation::ScheduleBannerRefresh() {
    // A refresh interval of zero or less ends the cycle, so a failed load is not retried either.
    if (!banner_ || settings_.bannerRefresh <= 0.0) return;
    const std::uint64_t generation = banner_->generation;
    ServiceDispatcher::Get().Post(
        [this, generation] {
            if (!banner_ || banner_->generation != generation) return;
            // A visible banner pays again without a new fill roll, and a hidden one only keeps the
            // timer going. An unloaded one goes back to LoadBanner, which schedules the next
            // refresh when it answers; scheduling here as well would start a second chain.
            if (banner_->loaded && banner_->visible) {
                PayBannerImpression();
                ScheduleBannerRefresh();
            } else if (!banner_->loaded) {
                LoadBanner();
            } else {
                ScheduleBannerRefresh();
            }
        },
        settings_.bannerRefresh);
}

// Callers must have checked that banner_ is set.
void LocalMediation::PayBannerImpression() {
    const std::string unit = banner_->adUnitId;
    const AdInfo info{unit, "BANNER", "Local", settings_.bannerRevenue};
    Banner.OnAdRevenuePaidEvent.Invoke(unit, &info);
}

void LocalMediation::ShowBanner(const std::string& adUnitId) {
    if (!banner_ || banner_->adUnitId != adUnitId) return;
    // Taken before visible changes, so showing a banner that is already on screen pays nothing
    // extra.
    const bool wasShowing = bannerVisible();
    banner_->visible = true;
    if (!wasShowing && banner_->loaded) {
        const std::uint64_t generation = banner_->generation;
        ServiceDispatcher::Get().Post([this, generation] {
            // Checked again when the callback runs: a banner hidden or replaced in the meantime
            // does not pay.
            if (banner_ && banner_->generation == generation && bannerVisible()) PayBannerImpression();
        });
    }
}

void LocalMediation::HideBanner(const std::string& adUnitId) {
    // The loaded ad is kept, so showing the banner again needs no new load.
    if (banner_ && banner_->adUnitId == adUnitId) banner_->visible = false;
}

}  // namespace peekaboo
