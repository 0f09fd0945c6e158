#pragma once

#include <string>

#include "engine/platform/NetworkReachability.h"

namespace peekaboo {

// What differs per platform, behind one small set of functions. Each platform has one file:
// desktop/Platform.cpp (Linux: XDG folders, xdg-open, the network interfaces) and
// android/Platform.cpp (internal storage, JNI for the toast, store pages and connectivity, logcat).
// The build compiles exactly one; nothing else asks which platform it runs on.
class Platform {
  public:
    // The per-user data folder, or empty when the platform has none to offer (the portable code
    // then asks SDL).
    static std::string DataFolder();
    // Hands an http(s) address to the platform's browser or store app; false when that failed.
    static bool OpenUrl(const std::string& url);
    static NetworkReachability Reachability();
    // A short native message; false where the platform has none (the game draws its own).
    static bool ShowToast(const std::string& text);
    // Sends the game's log to the platform's own log as well (logcat on Android); on the desktop
    // standard error is that log already. Once a run; later calls do nothing.
    static void RouteLog();
};

}  // namespace peekaboo
