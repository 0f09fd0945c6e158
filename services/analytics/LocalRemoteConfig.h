#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/ReadResult.h"
#include "services/ServiceSettings.h"
#include "services/analytics/RemoteConfigService.h"

namespace peekaboo {

// How the stand-in server answers the next fetch.
enum class FetchOutcome { Normal, Error, Throttled, Pending };
const char* FetchOutcomeName(FetchOutcome outcome);
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text);

// The local remote-configuration service. Its "server" publishes the values of
// assets/remote_config.json (tests and automation replace them); a fetch answers after a delay,
// is throttled like the real one when a client fetches too often, and keeps its values apart
// until they are activated. Values are held as text, as the real service does, and converted on
// reading.
class LocalRemoteConfig : public EngineSystem, public RemoteConfigService {
  public:
    // Far beyond the real service's own limits; a larger file is refused before it is read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxValues = 1000;

    LocalRemoteConfig();
    // The published values of a remote_config.json text: one JSON object of keys and values.
    static ReadResult<nlohmann::json> ParsePublished(std::string_view text);

    void SetDefaultsAsync(const std::map<std::string, RemoteDefault>& defaults) override;
    void FetchAsync(double cacheExpirySeconds, std::function<void(FetchTaskStatus)> continuation) override;
    RemoteConfigInfo Info() const override { return info_; }
    void ActivateAsync() override;
    std::int64_t GetLong(std::string_view key) const override;
    double GetDouble(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    // Knobs.
    AnalyticsSettings& settings() { return settings_; }
    // What the server publishes: numbers, texts or booleans.
    const nlohmann::ordered_json& published() const { return published_; }
    // Replaces one published value; a null value removes it. False (and logged) for other types.
    bool SetPublished(const std::string& key, const nlohmann::json& value);
    void SetNextFetchOutcome(FetchOutcome outcome) { nextOutcome_ = outcome; }
    FetchOutcome nextFetchOutcome() const { return nextOutcome_; }
    // The clock behind fetch and throttle times; tests replace it.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };

    int fetchCount() const { return fetchCount_; }

  private:
    const std::string* Find(std::string_view key) const;
    void Complete(FetchOutcome outcome, std::function<void(FetchTaskStatus)> continuation);

    AnalyticsSettings settings_;
    nlohmann::ordered_json published_ = nlohmann::ordered_json::object();
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    RemoteConfigInfo info_;
    bool hasFetched_ = false;
    bool hasFetchedValues_ = false;  // fetched and not yet activated
    FetchOutcome nextOutcome_ = FetchOutcome::Normal;
    std::deque<std::chrono::system_clock::time_point> recentFetches_;
    int fetchCount_ = 0;
};

}  // namespace peekaboo
