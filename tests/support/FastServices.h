#pragma once

#include "services/ServiceSettings.h"

namespace peekaboo::testing {

// The ad stand-ins answering within a few frames, the same way in every test: the SDKs start in
// 0.1 s, loads take 0.5 s and always fill, a rewarded ad pays after 1 s, a full-screen ad can be
// closed 0.2 s after it shows and never closes itself, and nothing fails to display. A test that
// needs another value sets it after this.
inline void TuneForTests(MediationSettings& m) {
    m.initLatency = 0.1;
    m.loadLatency = 0.5;
    m.interstitialFill = m.rewardedFill = m.bannerFill = 1.0;
    m.rewardDelay = 1.0;
    m.closeDelay = 0.2;
    m.autoClose = -1.0;
    m.displayFail = false;
}

inline void TuneForTests(AppOpenSettings& s) {
    s.initLatency = 0.1;
    s.loadLatency = 0.5;
    s.fill = s.bannerFill = 1.0;
    s.closeDelay = 0.2;
    s.autoClose = -1.0;
    s.displayFail = false;
}

}  // namespace peekaboo::testing
