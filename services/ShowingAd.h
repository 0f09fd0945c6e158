#pragma once

#include <optional>

namespace peekaboo {

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

// "interstitial", "rewarded", "appopen": the names the overlay and the automation snapshot use.
inline const char* FullScreenAdKindName(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Rewarded:
            return "rewarded";
        case FullScreenAdKind::AppOpen:
            return "appopen";
        case FullScreenAdKind::Interstitial:
            break;
    }
    return "interstitial";
}

// The full-screen ad a stand-in network has on screen, as its overlay draws it.
struct ShowingAd {
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    // Seconds until the next thing happens: the reward of a rewarded ad, else the close button.
    double countdown = 0.0;
    bool canClose = false;
    bool rewardGranted = false;
};

}  // namespace peekaboo
