#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NetworkReachability.h"

namespace peekaboo {

// The platform around the game: where data lives, who the device is, whether the network is
// there, opening web pages, and the app lifecycle. What differs per platform is in Platform.

class Application {
  public:
    // `dataDir` empty: the per-user data folder (desktop: $XDG_DATA_HOME/peekaboo, else
    // ~/.local/share/peekaboo; Android: the app's internal storage).
    static void Init(const std::string& dataDir);
    static const std::string& persistentDataPath();
    static std::string DefaultDataPath();

    // Generated once per data folder and kept in the file "device_id" beside the preferences.
    static const std::string& deviceUniqueIdentifier();

    static NetworkReachability internetReachability();
    // Tests and automation set it; otherwise it is read from the network interfaces.
    static void SetReachabilityOverride(NetworkReachability reachability);
    static void ClearReachabilityOverride();

    // Opens a web address with the platform's browser, without a shell. The address is not logged:
    // some are publisher settings. Only http and https addresses are opened.
    static bool OpenURL(std::string_view url);
    // Every address asked for, for tests.
    static const std::vector<std::string>& openedUrls();
    // A toast drawn by the platform (Android); false where there is none and the game draws its own.
    static bool ShowNativeToast(std::string_view text);
    // Headless runs record addresses but open nothing.
    static void SetUrlOpeningEnabled(bool enabled);

    static bool isPaused();
    static bool isQuitting();
    static void SetPaused(bool paused);
    static void SetQuitting(bool quitting);

    static const char* version();
};

}  // namespace peekaboo
