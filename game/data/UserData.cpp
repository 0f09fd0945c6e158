#include "game/data/UserData.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

namespace {

constexpr const char* kCorruptKey = "user_data_corrupt";

bool ReadInt(const nlohmann::json& v, std::int32_t& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(i);
    return true;
}

// Keeps an unreadable stored profile under a key of its own, never over an earlier kept copy.
void KeepAside(const std::string& text, const std::string& reason) {
    std::string key = kCorruptKey;
    for (int n = 2; Preferences::HasKey(key); ++n)
        key = std::string(kCorruptKey) + "_" + std::to_string(n);
    Preferences::SetString(key, text);
    Preferences::Save();
    Log::Error(
        "The stored profile \"user_data\" is unreadable ({}); it is kept under \"{}\" and a new profile is "
        "used",
        reason, key);
}

}  // namespace

bool UserData::Load(bool forceReload) {
    if (isLoaded && !forceReload) return false;
    std::optional<UserData> record;
    if (auto stored = Preferences::GetValue(ConstManager::UserDataKey)) {
        if (const std::string* text = std::get_if<std::string>(&*stored)) {
            if (!text->empty()) {
                std::string error;
                record = FromJson(*text, &error);
                if (!record) KeepAside(*text, error);
            }
        } else {
            std::string asText = std::holds_alternative<int>(*stored)
                                     ? std::to_string(std::get<int>(*stored))
                                     : std::to_string(std::get<float>(*stored));
            KeepAside(asText, "it is not stored as text");
        }
    }
    current = std::make_shared<UserData>(record ? std::move(*record) : UserData());
    current->OnAfterDeserialize();
    isLoaded = true;
    return true;
}

void UserData::Save() {
    if (!current || !isLoaded) return;
    current->OnBeforeSerialize();
    Preferences::SetString(ConstManager::UserDataKey, current->ToJson());
    Preferences::Save();
}

void UserData::Unload() {
    current.reset();
    isLoaded = false;
}

void UserData::OnBeforeSerialize() {
    lastActiveTime = FormatTime(clock());
}

void UserData::CountUp(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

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
    return ToJsonValue().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UserData::Apply(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!j.is_object()) return fail("not a JSON object");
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
    for (const auto& f : ints) {
        if (!j.contains(f.key)) continue;
        if (!ReadInt(j[f.key], next.*(f.field)))
            return fail(std::string("\"") + f.key + "\" is not a 32-bit integer");
    }
    for (const char* key : {"name", "lastActiveTime"}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return fail(std::string("\"") + key + "\" is not a string");
        (std::string(key) == "name" ? next.name : next.lastActiveTime) = j[key].get<std::string>();
    }
    if (j.contains("rated")) {
        if (!j["rated"].is_boolean()) return fail("\"rated\" is not true or false");
        next.rated = j["rated"].get<bool>();
    }
    if (j.contains("rewardedAdCounters")) {
        const auto& arr = j["rewardedAdCounters"];
        if (!arr.is_array()) return fail("\"rewardedAdCounters\" is not an array");
        next.rewardedAdCounters.clear();
        for (const auto& e : arr) {
            if (!e.is_object()) return fail("a rewarded ad counter is not an object");
            RewardedAdCounter c;
            if (e.contains("id")) {
                if (!e["id"].is_string()) return fail("a rewarded ad counter's \"id\" is not a string");
                c.id = e["id"].get<std::string>();
            }
            if (e.contains("count") && !ReadInt(e["count"], c.count)) {
                return fail("a rewarded ad counter's \"count\" is not a 32-bit integer");
            }
            next.rewardedAdCounters.push_back(std::move(c));
        }
    }
    if (j.contains("tempData")) {
        const auto& t = j["tempData"];
        if (!t.is_object()) return fail("\"tempData\" is not an object");
        if (t.contains("eventLoggedDayActive")) {
            const auto& arr = t["eventLoggedDayActive"];
            if (!arr.is_array()) return fail("\"eventLoggedDayActive\" is not an array");
            next.tempData.eventLoggedDayActive.clear();
            for (const auto& e : arr) {
                std::int32_t v = 0;
                if (!ReadInt(e, v))
                    return fail("\"eventLoggedDayActive\" holds a value that is not an integer");
                next.tempData.eventLoggedDayActive.push_back(v);
            }
        }
    }
    *this = std::move(next);
    return true;
}

std::optional<UserData> UserData::FromJson(const std::string& text, std::string* error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    UserData record;
    if (!record.Apply(j, error)) return std::nullopt;
    return record;
}

std::string UserData::FormatTime(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<std::chrono::system_clock::time_point> UserData::ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &tail,
                    &consumed) != 7 ||
        tail != 'Z' || static_cast<size_t>(consumed) != text.size()) {
        return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace peekaboo
