#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "services/ServiceSettings.h"
#include "services/analytics/AnalyticsService.h"

namespace peekaboo {

// The local analytics service. It checks its "dependencies" after a delay, validates events the
// way the real service does (names of letters, digits and underscores, at most 40 characters,
// at most 25 parameters, text values of at most 100 characters), and appends every accepted event
// as one JSON object a line to analytics.jsonl in the data folder. Like the real service it also
// records "first_open" and "session_start" on its own once it is usable; those go to the file but
// are not among the events the game sent.
class LocalAnalytics : public EngineSystem, public AnalyticsService {
  public:
    LocalAnalytics();

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetUserId(std::string_view id) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Knobs.
    AnalyticsSettings& settings() { return settings_; }
    void SetDependencyStatus(DependencyStatus status);
    void SetDependencyLatency(double seconds) { settings_.dependencyLatency = seconds; }

    // What the game sent since start, in order.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    const std::string& userId() const { return userId_; }
    bool dependenciesChecked() const { return usable_; }
    std::string FilePath() const;

    // Why a name or parameter list would be refused; empty when it is accepted.
    static std::string Validate(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

  private:
    void Accept(std::string_view name, const std::vector<AnalyticsParameter>& parameters, bool automatic);
    void Append(std::string_view name, const std::vector<AnalyticsParameter>& parameters, bool automatic);

    AnalyticsSettings settings_;
    std::vector<AnalyticsEvent> events_;
    std::map<std::string, std::string> userProperties_;
    std::string userId_;
    bool usable_ = false;
};

}  // namespace peekaboo
