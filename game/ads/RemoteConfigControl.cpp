/*
 * Keeps four tuning values in static fields and refreshes them from the remote config service.
 * InitializeRemoteConfig hands the current values over as defaults and starts a fetch;
 * FetchComplete applies the result through RefrectProperties, which checks the numbers, parses the
 * level list and stores everything in Preferences. LoadCachedData reads that store back in a later
 * run. Because a rejected number leaves its field alone, the fields hold usable values whether or
 * not a fetch succeeds.
 */
#include "game/ads/RemoteConfigControl.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

namespace {

// A decimal integer with optional surrounding white space and one leading sign.
bool ParseLevel(std::string_view piece, std::int32_t& out) {
    // Trims both ends by moving two indexes, so " +10 " becomes "+10" before the sign is handled.
    // A piece of nothing but white space ends up empty and is refused below.
    size_t b = 0, e = piece.size();
    while (b < e && std::isspace(static_cast<unsigned char>(piece[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(piece[e - 1])))
        --e;
    piece = piece.substr(b, e - b);
    // std::from_chars does not accept a leading plus, so it is removed here. The check that
    // follows refuses "+-5", which would otherwise be read as -5.
    if (!piece.empty() && piece[0] == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece[0] == '-') return false;
    }
    if (piece.empty()) return false;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // Both tests are needed: the error code catches overflow such as "9999999999", and the end
    // pointer catches trailing text such as "10a", where from_chars succeeds after reading 10.
    return ec == std::errc() && end == piece.data() + piece.size();
}

// Accepts a text only if all of it is one finite number: "30 " gives 30, while "", "30s", "nan"
// and "1e999" (which overflows to infinity) give nullopt.
std::optional<double> NumberOf(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void RemoteConfigControl::ResetToDefaults() {
    interstitialAds_Interval = ConstManager::DefaultInterstitialInterval;
    interstitialAds_MinLevel = ConstManager::DefaultInterstitialMinLevel;
    taichi_Threshold = ConstManager::DefaultTaichiThreshold;
    levelRateData = ConstManager::DefaultLevelRateData;
    // The list stays empty, not 3, 10, 20, until LoadCachedData or RefrectProperties parses
    // levelRateData.
    rateLevels.clear();
}

void RemoteConfigControl::InitializeRemoteConfig() {
    std::map<std::string, RemoteDefault> defaults;
    // The defaults are the values in force now, not the constants, so values read earlier by
    // LoadCachedData are the ones handed over.
    defaults[ConstManager::interstitialAds_Interval] = static_cast<std::int64_t>(interstitialAds_Interval);
    defaults[ConstManager::interstitialAds_MinLevel] = static_cast<std::int64_t>(interstitialAds_MinLevel);
    defaults[ConstManager::taichi_Threshold] = static_cast<double>(taichi_Threshold);
    defaults[ConstManager::levelRateData] = levelRateData;
    RemoteConfigService::Get().SetDefaultsAsync(defaults);
    Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    Log::Info("Fetching data...");
    Ref<RemoteConfigControl> self(this);
    RemoteConfigService::Get().FetchAsync(0.0, [self](FetchTaskStatus task) {
        if (self) self->FetchComplete(task);
    });
}

// The task status is only logged. What happens next depends on the service's own record of its
// last fetch, and values are applied only when that says Success.
void RemoteConfigControl::FetchComplete(FetchTaskStatus fetchTask) {
    switch (fetchTask) {
        case FetchTaskStatus::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case FetchTaskStatus::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case FetchTaskStatus::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    RemoteConfigService& service = RemoteConfigService::Get();
    const RemoteConfigInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until {}", FormatUtc(info.throttledEndTime));
            } else {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Success:
            service.ActivateAsync();
            Log::Info("Remote data loaded and ready (last fetch time {}).", FormatUtc(info.fetchTime));
            RefrectProperties();
            break;
    }
    // Runs after failed and canceled fetches too, so a listener must check isDataFetched to learn
    // whether remote values were applied.
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    RemoteConfigService& service = RemoteConfigService::Get();
    // A published number that is not one would read as 0 (an interval of nothing): it is reported
    // and the value in force is kept.
    // A number too large for its field is reported the same way.
    auto numeric = [&service](const char* key, double lo, double hi) {
        const std::string text = service.GetString(key);
        auto value = NumberOf(text);
        if (!value) {
            Log::Error("Remote value \"{}\" is not a number; the value in force is kept", key);
            return false;
        }
        if (*value < lo || *value > hi) {
            Log::Error("Remote value \"{}\" is {}, out of range; the value in force is kept", key, text);
            return false;
        }
        return true;
    };
    const double intLo = std::numeric_limits<std::int32_t>::min();
    const double intHi = std::numeric_limits<std::int32_t>::max();
    const double floatHi = std::numeric_limits<float>::max();
    if (numeric(ConstManager::interstitialAds_Interval, intLo, intHi)) {
        interstitialAds_Interval =
            static_cast<std::int32_t>(service.GetLong(ConstManager::interstitialAds_Interval));
    }
    if (numeric(ConstManager::interstitialAds_MinLevel, intLo, intHi)) {
        interstitialAds_MinLevel =
            static_cast<std::int32_t>(service.GetLong(ConstManager::interstitialAds_MinLevel));
    }
    if (numeric(ConstManager::taichi_Threshold, -floatHi, floatHi)) {
        taichi_Threshold = static_cast<float>(service.GetDouble(ConstManager::taichi_Threshold));
    }
    // Taken without a check, since ParseRateLevelData falls back to a fixed list when the text is
    // malformed. The text itself is still stored as received.
    levelRateData = service.GetString(ConstManager::levelRateData);
    ParseRateLevelData();
    Log::Warning("Fetch Values: ");
    Log::Warning("interstitialAds_Interval: {}", interstitialAds_Interval);
    Log::Warning("interstitialAds_MinLevel: {}", interstitialAds_MinLevel);
    Log::Warning("taichi_Threshold: {}", taichi_Threshold);
    Log::Warning("levelRateData: {}", levelRateData);
    // Saves all four fields, including those whose remote value was refused, so the cache matches
    // what is in force.
    SaveData();
    isDataFetched = true;
}

void RemoteConfigControl::SaveData() {
    Preferences::SetInt(ConstManager::interstitialAds_Interval, interstitialAds_Interval);
    Preferences::SetInt(ConstManager::interstitialAds_MinLevel, interstitialAds_MinLevel);
    Preferences::SetFloat(ConstManager::taichi_Threshold, taichi_Threshold);
    Preferences::SetString(ConstManager::levelRateData, levelRateData);
}

// Splits the text at each bar: "3|10|20" yields 3, then 10, and the last piece, with no bar after
// it, yields 20 and ends the loop. Order and duplicates are kept as written.
void RemoteConfigControl::ParseRateLevelData() {
    rateLevels.clear();
    std::string_view text = levelRateData;
    while (true) {
        const size_t bar = text.find('|');
        std::int32_t level = 0;
        if (!ParseLevel(text.substr(0, bar), level)) {
            // One bad piece discards the whole list, including levels already read: "5||9" gives
            // 3, 10, 20, not 5 and 9. An empty text counts as one empty piece and ends here too.
            rateLevels = {3, 10, 20};
            return;
        }
        rateLevels.push_back(level);
        if (bar == std::string_view::npos) return;
        text.remove_prefix(bar + 1);
    }
}

void RemoteConfigControl::LoadCachedData() {
    // Each key missing from the store falls back to its built-in default, so a first run works
    // without a cache.
    interstitialAds_Interval = Preferences::GetInt(ConstManager::interstitialAds_Interval,
                                                   ConstManager::DefaultInterstitialInterval);
    interstitialAds_MinLevel = Preferences::GetInt(ConstManager::interstitialAds_MinLevel,
                                                   ConstManager::DefaultInterstitialMinLevel);
    taichi_Threshold =
        Preferences::GetFloat(ConstManager::taichi_Threshold, ConstManager::DefaultTaichiThreshold);
    levelRateData = Preferences::GetString(ConstManager::levelRateData, ConstManager::DefaultLevelRateData);
    ParseRateLevelData();
}

}  // namespace peekaboo
