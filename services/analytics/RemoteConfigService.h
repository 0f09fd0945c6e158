#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace peekaboo {

using RemoteDefault = std::variant<std::int64_t, double, std::string>;

// How the fetch task itself ended.
enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
};

// The remote-configuration half of the analytics service: defaults, fetched values that become
// active when activated, and reads by key.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    // The service this build talks to, as ServiceRegistry chooses it.
    static RemoteConfigService& Get();

    virtual void SetDefaultsAsync(const std::map<std::string, RemoteDefault>& defaults) = 0;
    // Fetches unless the last successful fetch is younger than `cacheExpirySeconds`; the
    // continuation runs on the main thread when the task ends.
    virtual void FetchAsync(double cacheExpirySeconds, std::function<void(FetchTaskStatus)> continuation) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    virtual void ActivateAsync() = 0;
    // The active value, else the default, else 0 / empty.
    virtual std::int64_t GetLong(std::string_view key) const = 0;
    virtual double GetDouble(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
};

// "2026-12-23T09:04:02Z", the form times of the service are written in.
std::string FormatUtc(std::chrono::system_clock::time_point t);

}  // namespace peekaboo
