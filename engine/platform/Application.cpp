/*
 * Keeps the process-wide state behind the platform services in file-scope variables that the
 * static methods read and write. Init comes first: it settles the data folder, which the device
 * identifier's file is later found in, and resets the identifier, the recorded addresses and the
 * lifecycle flags. The identifier is loaded or made on first request and then served from memory.
 * Reachability and browser calls go to Platform unless an override or switch here answers first.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace peekaboo {

namespace {

std::string dataPath;
std::string deviceId;
// Init leaves this and urlOpeningEnabled as they are, so a value set before Init still holds after
// it.
std::optional<NetworkReachability> reachabilityOverride;
std::vector<std::string> urls;
bool urlOpeningEnabled = false;
bool paused = false;
bool quitting = false;

std::string NewDeviceId() {
    // Not from the game's seeded generator: every device must differ even with the same seed.
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    unsigned char bytes[16] = {};
    if (!urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        for (auto& b : bytes)
            b = static_cast<unsigned char>(std::rand() & 0xff);
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0x3f becomes "3f"; 16 bytes give the 32 characters that
        // IsValidDeviceId requires.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

bool IsValidDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string Application::DefaultDataPath() {
    std::string path = Platform::DataFolder();
    if (!path.empty()) return path;
    // A platform without a folder of its own: SDL's per-user folder for the app.
    if (char* pref = SDL_GetPrefPath("", "peekaboo")) {
        path = pref;
        // SDL allocated the string, so SDL must free it, after the copy above.
        SDL_free(pref);
        // SDL ends the folder with a separator; it is dropped here, but a bare "/" is kept.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        return path;
    }
    return (std::filesystem::temp_directory_path() / "peekaboo").string();
}

void Application::Init(const std::string& dir) {
    Platform::RouteLog();
    dataPath = dir.empty() ? DefaultDataPath() : dir;
    // With an error code, a failure is logged and start-up goes on instead of throwing.
    std::error_code ec;
    std::filesystem::create_directories(dataPath, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", dataPath, ec.message());
    // Forces the next request to read the file in the folder just chosen.
    deviceId.clear();
    urls.clear();
    paused = false;
    quitting = false;
}

const std::string& Application::persistentDataPath() {
    return dataPath;
}

const std::string& Application::deviceUniqueIdentifier() {
    if (!deviceId.empty()) return deviceId;
    auto file = std::filesystem::path(dataPath) / "device_id";
    // One short line; anything longer is not one this code wrote, and is not read.
    constexpr std::uintmax_t kMaxBytes = 256;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::string stored;
    if (!ec && size > kMaxBytes) {
        // Any non-empty text will do: it makes the error below appear, while a missing file leaves
        // the string empty and a first run stays quiet.
        stored = "(too long)";
    } else if (std::ifstream in(file); in && std::getline(in, stored) && IsValidDeviceId(stored)) {
        deviceId = stored;
        return deviceId;
    }
    if (!stored.empty()) Log::Error("The stored device identifier is unreadable; a new one is made");
    // Held in memory before it is written, so a failed write still gives the same identifier until
    // the next Init.
    deviceId = NewDeviceId();
    std::ofstream out(file, std::ios::trunc);
    out << deviceId << '\n';
    if (!out) Log::Error("Cannot write the device identifier to {}", file.string());
    return deviceId;
}

NetworkReachability Application::internetReachability() {
    if (reachabilityOverride) return *reachabilityOverride;
    return Platform::Reachability();
}

void Application::SetReachabilityOverride(NetworkReachability r) {
    reachabilityOverride = r;
}
void Application::ClearReachabilityOverride() {
    reachabilityOverride.reset();
}

bool Application::OpenURL(std::string_view url) {
    // Recorded before any check, so refused and unopened addresses are listed too.
    urls.emplace_back(url);
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        Log::Warning("Refused to open an address that is not http or https");
        return false;
    }
    // Reports success, so callers act as they would with a browser.
    if (!urlOpeningEnabled) return true;
    // A string_view need not end in a null character, which SDL_OpenURL needs.
    const std::string address(url);
    // SDL's opener is the portable second try.
    if (Platform::OpenUrl(address) || SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("Could not start the web browser");
    return false;
}

bool Application::ShowNativeToast(std::string_view text) {
    return Platform::ShowToast(std::string(text));
}

const std::vector<std::string>& Application::openedUrls() {
    return urls;
}
void Application::SetUrlOpeningEnabled(bool enabled) {
    urlOpeningEnabled = enabled;
}

bool Application::isPaused() {
    return paused;
}
bool Application::isQuitting() {
    return quitting;
}
void Application::SetPaused(bool p) {
    paused = p;
}
void Application::SetQuitting(bool q) {
    quitting = q;
}

const char* Application::version() {
#ifdef PEEKABOO_VERSION
    return PEEKABOO_VERSION;
#else
    return "0.1.0";
#endif
}

}  // namespace peekaboo
