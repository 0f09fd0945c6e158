#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ReadResult.h"
#include "engine/core/RunState.h"

namespace peekaboo {

struct RewardedAdCounter {
    std::string id;
    std::int32_t count = 0;
};

struct TempData {
    std::vector<std::int32_t> eventLoggedDayActive;
};

// The player's persistent record. One instance is current for the whole run; it is read once from
// the preference "user_data" and written back when the app pauses or quits.
class UserData {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    std::int32_t activeCount = 0;
    std::string name = "Me";
    std::int32_t level = 1;
    std::int32_t coin = 0;
    std::int32_t dayActive = 0;
    std::int32_t session = 0;
    std::int32_t fullAdsCount = 0;
    std::int32_t rewardAdsCount = 0;
    bool rated = false;
    std::string lastActiveTime;
    std::vector<RewardedAdCounter> rewardedAdCounters;
    TempData tempData;

    static inline std::shared_ptr<UserData> current;
    static inline bool isLoaded = false;

    // Reads the profile unless it is loaded already (then false, unless forceReload).
    static bool Load(bool forceReload);
    // Writes the current profile to "user_data" and flushes the store; nothing before a load.
    static void Save();
    // Puts the current profile into "user_data" without flushing; every flush of the store does
    // this first once a profile is loaded.
    static void Store();
    // Forgets the loaded profile (tests, and a new run in the same process).
    static void Unload();

    // Adds one to a stored counter; one at the top of its range stays there instead of overflowing.
    static void CountUp(std::int32_t& count);
    // Adds `amount` (which may be negative) to a stored count the same way: a sum past either end of
    // the 32-bit range stays at that end.
    static void Add(std::int32_t& count, std::int64_t amount);
    // The same for a counter kept as a single preference; returns the new value.
    static std::int32_t CountUpPreference(std::string_view key);

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The stored form: compact JSON with the twelve keys in their fixed order.
    std::string ToJson() const;
    nlohmann::ordered_json ToJsonValue() const;
    // Far beyond any real profile; a stored text past them is unreadable, not read slowly.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxListItems = 1000;

    // Reads a stored text. Keys match by name in any order, unknown keys are ignored and absent
    // ones keep their defaults. A text that is not a JSON object, or a known key of the wrong
    // type, gives the reason.
    static ReadResult<UserData> FromJson(std::string_view text);
    // This record with fields from a JSON object applied by the same rules (automation).
    ReadResult<UserData> With(const nlohmann::json& object) const;

    // The date-and-time text form of lastActiveTime: ISO 8601 in UTC, "2026-12-23T09:04:02Z".
    static std::string FormatTime(std::chrono::system_clock::time_point t);
    static std::optional<std::chrono::system_clock::time_point> ParseTime(const std::string& text);

    // The clock used for day counting and the save stamp; tests replace it.
    static inline Clock clock = [] { return std::chrono::system_clock::now(); };
};

// No profile is loaded and the clock is the real one.
inline const RunState::Entry kUserDataRunState{"UserData", [] {
                                                   UserData::Unload();
                                                   UserData::clock = [] {
                                                       return std::chrono::system_clock::now();
                                                   };
                                               }};

}  // namespace peekaboo
