#include "engine/platform/Platform.h"

#include <emscripten/emscripten.h>

namespace peekaboo {

namespace {

// clang-format off
EM_JS(int, PageOpenUrl, (const char* url), {
    // A page of the game's own choosing in a new tab, which gets no handle back to the game.
    const opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;
    opened.opener = null;
    return 1;
});

EM_JS(int, PageConnection, (), {
    if (!navigator.onLine) return 0;
    const connection = navigator.connection;
    return connection && connection.type === "cellular" ? 1 : 2;
});
// clang-format on

}  // namespace

std::string Platform::DataFolder() {
    // Kept in the browser's IndexedDB: web/pre.js mounts it here and loads it before the game starts.
    return "/data";
}

bool Platform::OpenUrl(const std::string& url) {
    // A popup blocker refuses pages opened long after the player's last touch; that is a failure.
    return PageOpenUrl(url.c_str()) != 0;
}

NetworkReachability Platform::Reachability() {
    switch (PageConnection()) {
        case 0:
            return NetworkReachability::NotReachable;
        case 1:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        default:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

bool Platform::ShowToast(const std::string&) {
    return false;
}

// Standard error is the browser's console already.
void Platform::RouteLog() {}

}  // namespace peekaboo
