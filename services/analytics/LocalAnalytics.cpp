/*
 * Checks analytics events against fixed limits, keeps the ones the game sent in memory and appends
 * accepted ones to a file. Both LogEvent overloads and the service's own events go through Accept,
 * which validates, records, appends and logs in that order, so a refused event leaves no trace but
 * an error line. The dependency check answers later through the ServiceDispatcher, and its first
 * successful answer adds the automatic events. User id and user properties stay in memory and are
 * not written to the file.
 */
#include "services/analytics/LocalAnalytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/ServiceDispatcher.h"
#include "services/analytics/RemoteConfigService.h"

namespace peekaboo {

namespace {

// Lengths are counted in bytes. The refusal texts in Validate spell these numbers out, so change
// both together.
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxTextValueLength = 100;

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // The cast matters: passing a negative char to the character tests is undefined, and bytes
    // above 127 are negative where char is signed.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Read in both directions, from status to name and back, so a new status needs a row here. Without
// one its name comes out as "unavailable_other" and does not convert back to it.
const struct {
    DependencyStatus status;
    const char* name;
} kStatusNames[] = {
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "unavailable_permission"},
    {DependencyStatus::UnavailableUpdating, "unavailable_updating"},
    {DependencyStatus::UnavailableUpdaterequired, "unavailable_update_required"},
    {DependencyStatus::UnavailableOther, "unavailable_other"},
};

// The ordered type keeps parameters in the order given. If a name occurs twice, the later value
// replaces the earlier one in the JSON, while the stored event still has both.
nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            out[p.name] = *text;
        } else {
            out[p.name] = std::get<double>(p.value);
        }
    }
    return out;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& entry : kStatusNames) {
        if (entry.status == status) return entry.name;
    }
    return "unavailable_other";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (const auto& entry : kStatusNames) {
        if (text == entry.name) return entry.status;
    }
    return std::nullopt;
}

// Takes a private copy, so the knobs change this instance and leave the shared settings alone.
LocalAnalytics::LocalAnalytics() : settings_(ServiceSettings::Get().analytics) {}

// Stored as text because the check parses the setting again. It affects checks started afterwards;
// one already waiting keeps its result.
void LocalAnalytics::SetDependencyStatus(DependencyStatus status) {
    settings_.dependencyStatus = DependencyStatusName(status);
}

// The result is fixed at the time of the call and delivered after the latency. The callback
// captures `this`, so the service has to outlive it.
void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    auto status = ParseDependencyStatus(settings_.dependencyStatus);
    if (!status) {
        Log::Error("Unknown analytics dependency status \"{}\" in the settings", settings_.dependencyStatus);
        status = DependencyStatus::UnavailableOther;
    }
    ServiceDispatcher::Get().Post(
        [this, result = *status, continuation = std::move(continuation)] {
            // usable_ is not reset anywhere, so repeated successful checks do not start a second
            // session.
            if (result == DependencyStatus::Available && !usable_) {
                usable_ = true;
                std::error_code ec;
                // The missing file marks a first run. This test must precede both Accept calls,
                // since appending creates the file.
                if (!std::filesystem::exists(FilePath(), ec)) Accept("first_open", {}, true);
                Accept("session_start", {}, true);
            }
            // Called last, so the automatic events are already in the file before anything the
            // continuation logs.
            if (continuation) continuation(result);
        },
        settings_.dependencyLatency);
}

void LocalAnalytics::SetUserId(std::string_view id) {
    userId_ = std::string(id);
}

void LocalAnalytics::LogEvent(std::string_view name) {
    Accept(name, {}, false);
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    Accept(name, parameters, false);
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    // Property names have a tighter limit than event names, 24 instead of 40. A refused value
    // leaves the previous one in place.
    if (!IsValidName(name) || name.size() > 24 || value.size() > 36) {
        Log::Error("Analytics user property \"{}\" refused: bad name or value longer than 36 characters",
                   name);
        return;
    }
    userProperties_[std::string(name)] = std::string(value);
    Log::Info("Analytics user property {} = {}", name, value);
}

// Reports the first problem found, and an empty result means accepted. Exactly 25 parameters and a
// text of exactly 100 bytes pass; an accented letter stored as two UTF-8 bytes counts twice.
// Numbers have no limit here.
std::string LocalAnalytics::Validate(std::string_view name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    if (!IsValidName(name))
        return "the name must be 1 to 40 letters, digits or underscores, starting with a letter";
    if (parameters.size() > kMaxParameters) return "more than 25 parameters";
    for (const auto& p : parameters) {
        if (!IsValidName(p.name)) return "parameter \"" + p.name + "\" has a bad name";
        if (const auto* text = std::get_if<std::string>(&p.value);
            text && text->size() > kMaxTextValueLength) {
            return "parameter \"" + p.name + "\" is longer than 100 characters";
        }
    }
    return {};
}

void LocalAnalytics::Accept(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                            bool automatic) {
    if (std::string why = Validate(name, parameters); !why.empty()) {
        Log::Error("Analytics event \"{}\" refused: {}", name, why);
        return;
    }
    // Automatic events skip this list, which holds what the game itself sent, but still reach the
    // file and the log.
    if (!automatic) events_.push_back(AnalyticsEvent{std::string(name), parameters});
    Append(name, parameters, automatic);
    Log::Info("Analytics event {} {}", name, ParametersJson(parameters).dump());
}

std::string LocalAnalytics::FilePath() const {
    return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

// Writes one line with the keys in this order, for example a time, then "name":"session_start",
// "params":{} and "auto":true. The last key is left out for the game's events.
void LocalAnalytics::Append(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                            bool automatic) {
    nlohmann::ordered_json line;
    line["time"] = FormatUtc(std::chrono::system_clock::now());
    line["name"] = name;
    line["params"] = ParametersJson(parameters);
    if (automatic) line["auto"] = true;
    // Opened anew for each event in append mode, which keeps earlier runs. If opening fails, the
    // write fails too, so the check after it reports both.
    std::ofstream out(FilePath(), std::ios::app);
    out << line.dump() << '\n';
    if (!out) Log::Error("Could not append to the analytics file in the data folder");
}

}  // namespace peekaboo
