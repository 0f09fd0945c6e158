/*
 * Holds the player's profile between the preference store and memory: text becomes a record, the
 * record counts the session, and it goes back as JSON whenever the store is flushed. Load must
 * come first, since it sets the shared current record and registers Store as the hook run ahead of
 * each flush; before that, Store and Save do nothing. Reading goes from FromJson through With,
 * which works on a copy, so a bad text never leaves a half-filled profile. Text that can't be read
 * is set aside under another key and a default profile takes its place. Counters stop at the ends
 * of their range, and times are UTC text.
 */
#include "game/data/UserData.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

namespace {

constexpr const char* kCorruptKey = "user_data_corrupt";
// ParseTime refuses years outside these two, both of which are themselves accepted.
constexpr int kEarliestYear = 1900;
constexpr int kLatestYear = 2200;

// Keeps an unreadable stored profile under a key of its own, never over an earlier kept copy.
void KeepAside(const std::string& text, const std::string& reason) {
    // Tries "user_data_corrupt" first, then "user_data_corrupt_2", "user_data_corrupt_3" and so on
    // until a key is free, so each bad profile keeps its own copy.
    std::string key = kCorruptKey;
    for (int n = 2; Preferences::HasKey(key); ++n)
        key = std::string(kCorruptKey) + "_" + std::to_string(n);
    Preferences::SetString(key, text);
    // Flushed at once, because the default profile will later be stored over "user_data" and this
    // copy is then the only one left.
    Preferences::Save();
    Log::Error(
        "The stored profile \"user_data\" is unreadable ({}); it is kept under \"{}\" and a new profile is "
        "used",
        reason, key);
}

}  // namespace

// Returns true when a profile was put in place, even a default one after a failed read; false
// means only that the loaded one was kept. A forced reload makes a new object, so a shared pointer
// taken earlier still refers to the old one.
bool UserData::Load(bool forceReload) {
    if (isLoaded && !forceReload) return false;
    std::optional<UserData> record;
    if (auto stored = Preferences::GetValue(ConstManager::UserDataKey)) {
        if (const std::string* text = std::get_if<std::string>(&*stored)) {
            // An empty text counts as no profile: defaults are used and nothing is set aside.
            if (!text->empty()) {
                ReadResult<UserData> read = FromJson(*text);
                if (read) {
                    record = std::move(read).value();
                } else {
                    KeepAside(*text, read.error());
                }
            }
        } else {
            // The key can also hold a number. It is turned to text so that KeepAside can preserve
            // it like any other unreadable profile.
            std::string asText = std::holds_alternative<int>(*stored)
                                     ? std::to_string(std::get<int>(*stored))
                                     : std::to_string(std::get<float>(*stored));
            KeepAside(asText, "it is not stored as text");
        }
    }
    current = std::make_shared<UserData>(record ? std::move(*record) : UserData());
    // Runs for a default profile too, so a first run ends up with session 1 and dayActive 1.
    current->OnAfterDeserialize();
    isLoaded = true;
    // Every commit of the store carries the profile as it is then: the coins paid for a skin are
    // stored with the skin, whichever code saves first.
    Preferences::SetBeforeSave(&UserData::Store);
    return true;
}

// Runs as the hook inside a flush, so it must not flush the store itself. Each call also renews
// the lastActiveTime stamp.
void UserData::Store() {
    if (!current || !isLoaded) return;
    current->OnBeforeSerialize();
    Preferences::SetString(ConstManager::UserDataKey, current->ToJson());
}

void UserData::Save() {
    if (!current || !isLoaded) return;
    Store();
    Preferences::Save();
}

// Drops the record without storing it; changes since the last Store are lost. The hook goes as
// well, so later flushes leave "user_data" as it is.
void UserData::Unload() {
    current.reset();
    isLoaded = false;
    Preferences::SetBeforeSave(nullptr);
}

void UserData::OnBeforeSerialize() {
    lastActiveTime = FormatTime(clock());
}

void UserData::CountUp(std::int32_t& count) {
    Add(count, 1);
}

void UserData::Add(std::int32_t& count, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    // The sum is made in 64 bits and then cut to range: 2147483647 plus 1 gives 2147483648, which
    // is clamped back to 2147483647.
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Both fit in 64 bits for any amount a 32-bit product gives; clamp the amount first for the rest.
    const std::int64_t sum = std::int64_t{count} + std::clamp(amount, 2 * lo, 2 * hi);
    count = static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

// An absent key reads as 0, so the first call stores and returns 1. The store is not flushed here.
std::int32_t UserData::CountUpPreference(std::string_view key) {
    std::int32_t value = Preferences::GetInt(key, 0);
    CountUp(value);
    Preferences::SetInt(key, value);
    return value;
}

// Counts this session, and a new active day when the stamp and the clock fall on different UTC
// days: 23:59 on the 23rd followed by 00:01 on the 24th counts, two runs on one day do not. With
// no readable stamp, dayActive only rises from 0 to 1.
void UserData::OnAfterDeserialize() {
    CountUp(session);
    auto last = ParseTime(lastActiveTime);
    if (last) {
        auto dayOf = [](std::chrono::system_clock::time_point t) {
            return std::chrono::floor<std::chrono::days>(t);
        };
        if (dayOf(*last) != dayOf(clock())) CountUp(dayActive);
    } else if (dayActive == 0) {
        dayActive = 1;
    }
}

// The ordered JSON type writes keys as inserted, so the order of these statements is the stored
// order. A new field needs a line here and one in With.
nlohmann::ordered_json UserData::ToJsonValue() const {
    nlohmann::ordered_json j;
    j["activeCount"] = activeCount;
    j["name"] = name;
    j["level"] = level;
    j["coin"] = coin;
    j["dayActive"] = dayActive;
    j["session"] = session;
    j["fullAdsCount"] = fullAdsCount;
    j["rewardAdsCount"] = rewardAdsCount;
    j["rated"] = rated;
    j["lastActiveTime"] = lastActiveTime;
    auto counters = nlohmann::ordered_json::array();
    for (const auto& c : rewardedAdCounters) {
        nlohmann::ordered_json e;
        e["id"] = c.id;
        e["count"] = c.count;
        counters.push_back(std::move(e));
    }
    j["rewardedAdCounters"] = std::move(counters);
    nlohmann::ordered_json temp;
    temp["eventLoggedDayActive"] = tempData.eventLoggedDayActive;
    j["tempData"] = std::move(temp);
    return j;
}

std::string UserData::ToJson() const {
    // Invalid UTF-8, in the name for instance, is written as the replacement character; the
    // library's default would throw in the middle of a save.
    return ToJsonValue().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReadResult<UserData> UserData::With(const nlohmann::json& j) const {
    using Result = ReadResult<UserData>;
    JsonReader root(j);
    if (!root.ExpectObject()) return Result::Failure("not a JSON object");
    // All changes go to this copy; the record itself is never touched.
    UserData next = *this;
    struct IntField {
        const char* key;
        std::int32_t UserData::*field;
    };
    static const IntField ints[] = {{"activeCount", &UserData::activeCount},
                                    {"level", &UserData::level},
                                    {"coin", &UserData::coin},
                                    {"dayActive", &UserData::dayActive},
                                    {"session", &UserData::session},
                                    {"fullAdsCount", &UserData::fullAdsCount},
                                    {"rewardAdsCount", &UserData::rewardAdsCount}};
    // The field's present value is the fallback, so an absent key leaves it alone.
    for (const auto& f : ints)
        next.*(f.field) = root.Optional(f.key, next.*(f.field));
    if (root.Has("name")) next.name = root.Field("name").ReadText().value_or("");
    if (root.Has("lastActiveTime"))
        next.lastActiveTime = root.Field("lastActiveTime").ReadText().value_or("");
    if (root.Has("rated")) next.rated = root.Field("rated").ReadBool().value_or(false);
    if (root.Has("rewardedAdCounters")) {
        JsonReader list = root.Field("rewardedAdCounters");
        // A list in the JSON replaces the one held; it is not appended to.
        next.rewardedAdCounters.clear();
        for (size_t i = 0; list.ExpectList() && i < list.Size(); ++i) {
            JsonReader item = list.Item(i);
            if (!item.ExpectObject()) break;
            RewardedAdCounter c;
            if (item.Has("id")) c.id = item.Field("id").ReadText().value_or("");
            c.count = item.Optional("count", c.count);
            next.rewardedAdCounters.push_back(std::move(c));
        }
    }
    if (root.Has("tempData")) {
        JsonReader temp = root.Field("tempData");
        if (temp.ExpectObject() && temp.Has("eventLoggedDayActive")) {
            JsonReader list = temp.Field("eventLoggedDayActive");
            next.tempData.eventLoggedDayActive.clear();
            for (size_t i = 0; list.ExpectList() && i < list.Size(); ++i)
                next.tempData.eventLoggedDayActive.push_back(list.Item(i).Read<std::int32_t>().value_or(0));
        }
    }
    // One check at the end covers the reads above; on an error the copy, with whatever fallbacks
    // it took, is dropped.
    if (!root.ok()) return Result::Failure(root.error());
    return next;
}

ReadResult<UserData> UserData::FromJson(std::string_view text) {
    JsonLimits limits;
    limits.maxBytes = kMaxTextBytes;
    // The stored form needs at most four levels, counting the values: root, list, counter, count.
    limits.maxDepth = 6;
    limits.maxItems = kMaxListItems;
    limits.maxValues = 4 * kMaxListItems;
    ReadResult<nlohmann::json> j = JsonReader::Parse(text, limits);
    if (!j) return ReadResult<UserData>::Failure(j.error());
    // Starts from a default record, so absent keys come out as name "Me", level 1 and so on.
    return UserData().With(*j);
}

std::string UserData::FormatTime(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    // The C calendar counts years from 1900 and months from 0: 126 and 11 print as 2026-12.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<std::chrono::system_clock::time_point> UserData::ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    int consumed = 0;
    // Seven conversions must succeed, since %n is not counted. Comparing consumed with the size
    // refuses trailing text: the normal form is 20 characters, so one more after the Z fails.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &tail,
                    &consumed) != 7 ||
        tail != 'Z' || static_cast<size_t>(consumed) != text.size()) {
        return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // %2d also reads a sign, hence the tests below 0. Second 60 is let through as a leap second
    // and rolls over: 23:59:60 becomes 00:00:00 of the next day.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    // The system clock counts nanoseconds: about 292 years either side of 1970 fit. A stamp
    // outside these years is not a real save time and would not fit.
    if (y < kEarliestYear || y > kLatestYear) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace peekaboo
