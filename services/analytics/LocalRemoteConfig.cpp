/*
 * Plays both the remote-configuration server and its client, in memory. The server side is
 * published_; a fetch copies it as text into fetched_ after a delay, ActivateAsync moves that into
 * active_, and the getters look in active_ before defaults_. A newly published value therefore
 * reaches the game only after a fetch and then an activation. The cache age, the hourly limit and
 * the throttle are all measured with clock(), and info_ holds the result of the latest completed
 * fetch.
 */
#include "services/analytics/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Assets.h"
#include "services/ServiceDispatcher.h"

namespace peekaboo {

namespace {

// A year: far beyond any real throttle, and a time any clock adds without overflowing.
constexpr double kMaxThrottleSeconds = 365.0 * 86400.0;

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    // The cast matters: isspace is undefined for a negative char, which a byte of UTF-8 text can
    // be. Text of spaces alone ends with b equal to e and gives an empty string.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::optional<double> ToDouble(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be a number: "12abc" stops early and is refused. The finite check turns
    // away "nan" and "1e400", which overflows to infinity.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Unsigned is tested before integer because is_number_integer is true for both, and a value above
// the signed 64-bit maximum would come out wrong as an int64. The last line expects a boolean, as
// SetPublished admits just numbers, texts and booleans; get<bool> throws on other types.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number()) return fmt::format("{}", value.get<double>());
    return value.get<bool>() ? "true" : "false";
}

}  // namespace

// Normal is spelled "none", not "normal", and ParseFetchOutcome accepts the same spelling because
// it compares against these names.
const char* FetchOutcomeName(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Error:
            return "error";
        case FetchOutcome::Throttled:
            return "throttled";
        case FetchOutcome::Pending:
            return "pending";
        case FetchOutcome::Normal:
            break;
    }
    return "none";
}

std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text) {
    for (auto o :
         {FetchOutcome::Normal, FetchOutcome::Error, FetchOutcome::Throttled, FetchOutcome::Pending}) {
        if (text == FetchOutcomeName(o)) return o;
    }
    return std::nullopt;
}

std::string FormatUtc(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would use a buffer shared between
    // calls. Years count from 1900 and months from 0, hence the additions below: the epoch gives
    // "1970-01-01T00:00:00Z".
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

LocalRemoteConfig::LocalRemoteConfig() : settings_(ServiceSettings::Get().analytics) {
    const ReadResult<std::string> text = Assets::ReadText(settings_.remoteConfigFile, kMaxFileBytes);
    // A file that cannot be read becomes a failed json result, so the check below handles both
    // kinds of failure. The getters still have the defaults to serve.
    ReadResult<nlohmann::json> json =
        text ? ParsePublished(*text) : ReadResult<nlohmann::json>::Failure(text.error());
    if (!json) {
        Log::Error("{}: {}; the remote configuration server publishes nothing", settings_.remoteConfigFile,
                   json.error());
        return;
    }
    // An entry of an unsupported type is logged and skipped by SetPublished; the others are still
    // published.
    for (const auto& [key, value] : json->items())
        SetPublished(key, value);
}

// Judges the size, the nesting and the outer object only. The type of each value is left to
// SetPublished.
ReadResult<nlohmann::json> LocalRemoteConfig::ParsePublished(std::string_view text) {
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 4;
    limits.maxItems = kMaxValues;
    limits.maxValues = 4 * kMaxValues;
    ReadResult<nlohmann::json> json = JsonReader::Parse(text, limits);
    if (json && !json->is_object()) return ReadResult<nlohmann::json>::Failure("must be a JSON object");
    return json;
}

// Null withdraws the key, and a refused value leaves the earlier one in place. Values already
// fetched or active do not change here.
bool LocalRemoteConfig::SetPublished(const std::string& key, const nlohmann::json& value) {
    if (value.is_null()) {
        published_.erase(key);
        return true;
    }
    if (!value.is_number() && !value.is_string() && !value.is_boolean()) {
        Log::Error("Remote value \"{}\" must be a number, a text or a boolean", key);
        return false;
    }
    published_[key] = value;
    return true;
}

// Defaults are stored as text, the form fetched values have, so the getters need one conversion
// path. Calls add up: a key missing from `defaults` keeps its earlier default. Integers are
// formatted apart from doubles to keep all their digits.
void LocalRemoteConfig::SetDefaultsAsync(const std::map<std::string, RemoteDefault>& defaults) {
    for (const auto& [key, value] : defaults) {
        std::string text;
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            text = std::to_string(*i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            text = fmt::format("{}", *d);
        } else {
            text = std::get<std::string>(value);
        }
        defaults_[key] = std::move(text);
    }
}

// What will happen is decided now, at the call; the results are applied once fetchLatency has
// passed.
void LocalRemoteConfig::FetchAsync(double cacheExpirySeconds,
                                   std::function<void(FetchTaskStatus)> continuation) {
    ++fetchCount_;
    // A preset outcome serves one call, and goes ahead of the cache: a preset Error fails even
    // when the values are fresh.
    FetchOutcome outcome = nextOutcome_;
    nextOutcome_ = FetchOutcome::Normal;
    const auto now = clock();
    // With an expiry of 3600, values fetched ten minutes ago are fresh. An expiry of zero or less
    // always makes a request.
    const bool fresh = hasFetched_ && cacheExpirySeconds > 0 &&
                       now - info_.fetchTime < std::chrono::duration<double>(cacheExpirySeconds);
    if (outcome == FetchOutcome::Normal && !fresh) {
        // The server counts requests, not answers: too many within an hour and it stops answering
        // for a while.
        while (!recentFetches_.empty() && now - recentFetches_.front() > std::chrono::hours(1)) {
            recentFetches_.pop_front();
        }
        // With a limit of 5, a sixth request within the hour finds five entries and is throttled.
        // A refused request is not recorded, so retrying does not use up the allowance.
        if (now < info_.throttledEndTime ||
            (settings_.fetchesPerHour > 0 &&
             static_cast<int>(recentFetches_.size()) >= settings_.fetchesPerHour)) {
            outcome = FetchOutcome::Throttled;
        } else {
            recentFetches_.push_back(now);
        }
    }
    // The task holds `this`, so the object has to live until the dispatcher has run it.
    ServiceDispatcher::Get().Post(
        [this, outcome, fresh, continuation = std::move(continuation)]() mutable {
            // A cached answer leaves fetchTime alone, so the cache still ages from the last real
            // fetch.
            if (fresh && outcome == FetchOutcome::Normal) {
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::None;
                if (continuation) continuation(FetchTaskStatus::Completed);
                return;
            }
            Complete(outcome, std::move(continuation));
        },
        settings_.fetchLatency);
}

void LocalRemoteConfig::Complete(FetchOutcome outcome, std::function<void(FetchTaskStatus)> continuation) {
    FetchTaskStatus task = FetchTaskStatus::Completed;
    switch (outcome) {
        case FetchOutcome::Normal:
            // The new set replaces the old one whole, so keys no longer published disappear. The
            // flag is set even for an empty set, which lets an activation clear the active values.
            fetched_.clear();
            hasFetchedValues_ = true;
            for (const auto& [key, value] : published_.items())
                fetched_[key] = TextOf(value);
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            info_.fetchTime = clock();
            hasFetched_ = true;
            break;
        case FetchOutcome::Error:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            task = FetchTaskStatus::Faulted;
            break;
        case FetchOutcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // A running throttle is not extended by further refusals. A preset Throttled starts
            // one too, so later normal requests are refused until it ends.
            if (info_.throttledEndTime <= clock()) {
                info_.throttledEndTime =
                    clock() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double>(
                                      std::clamp(settings_.throttleSeconds, 0.0, kMaxThrottleSeconds)));
            }
            task = FetchTaskStatus::Faulted;
            break;
        // The task counts as Completed although nothing arrived; only lastFetchStatus tells this
        // apart from a success.
        case FetchOutcome::Pending:
            info_.lastFetchStatus = LastFetchStatus::Pending;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            break;
    }
    // Called last, when info_ and fetched_ are up to date, so the continuation can read them or
    // activate at once.
    if (continuation) continuation(task);
}

void LocalRemoteConfig::ActivateAsync() {
    // Without this check a second activation in a row would replace the active values with an
    // empty map.
    if (!hasFetchedValues_) return;
    active_ = std::move(fetched_);
    fetched_.clear();
    hasFetchedValues_ = false;
}

// The pointer leads into the map's own entry, so use it before the next activation or change of
// defaults. An active value hides the default even when it is an empty text.
const std::string* LocalRemoteConfig::Find(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

std::int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) return 0;
    std::string t = Trim(*text);
    std::int64_t value = 0;
    // Plain integers are read exactly here. Other spellings go through a double and lose their
    // fraction: "2.5" gives 2 and "1e3" gives 1000.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc() && end == t.data() + t.size()) return value;
    if (auto d = ToDouble(t)) {
        // Casting a double outside the int64 range is undefined, so the limit sits a little below
        // 2^63, about 9.22e18. Beyond it the result is pinned to the nearer end: "1e19" gives the
        // maximum.
        if (std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
        Log::Warning("Remote value \"{}\" does not fit a 64-bit integer", key);
        return *d < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    Log::Warning("Remote value \"{}\" is not a number", key);
    return 0;
}

double LocalRemoteConfig::GetDouble(std::string_view key) const {
    const std::string* text = Find(key);
    // An unknown key gives zero silently, while a text that is not a number also logs a warning.
    if (!text) return 0.0;
    if (auto d = ToDouble(*text)) return *d;
    Log::Warning("Remote value \"{}\" is not a number", key);
    return 0.0;
}

std::string LocalRemoteConfig::GetString(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

}  // namespace peekaboo
