#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "services/analytics/AnalyticsService.h"

namespace peekaboo {

// Starts the analytics service, knows whether it is ready, and turns event records into service
// calls. One lives for the whole run; a second one removes its object.
class TrackerController : public Component {
  public:
    bool analyticsIsReady = false;
    std::vector<std::string> parameterName;
    std::vector<std::string> parameterValue;
    std::string stringCache;
    std::string _null = "NONE";

    // The controller in use: the recorded one, else one found in the loaded scenes (never made).
    static TrackerController* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Record events: the values of the record's properties, in order, name the event and its
    // parameters. Dropped while the service is not ready.
    template <typename Record>
    void LogEvent(const Record& record) {
        if (!analyticsIsReady) return;
        parameterName.clear();
        parameterValue.clear();
        record.ForEachProperty([this](const char* name, const auto& value) {
            if (!ReadProperty(value)) return;
            if (stringCache == _null) return;
            parameterName.emplace_back(name);
            parameterValue.push_back(stringCache);
        });
        SendEncodedEvent();
    }

    template <typename Record>
    void SetUserProperties(const Record& record) {
        if (!analyticsIsReady) return;
        std::vector<std::string> texts;
        record.ForEachProperty([this, &texts](const char*, const auto& value) {
            texts.push_back(ReadProperty(value) ? stringCache : std::string());
        });
        if (texts.size() < 2) return;
        AnalyticsService::Get().SetUserProperty(texts[0], texts[1]);
    }

    // Milestones go to the service at once, ready or not.
    void LogEventML(std::string_view eventName);

  private:
    // Puts the property's text form into stringCache; false when it holds no value.
    bool ReadProperty(const std::optional<std::string>& value) {
        if (!value) return false;
        stringCache = *value;
        return true;
    }
    bool ReadProperty(const std::string& value) {
        stringCache = value;
        return true;
    }
    template <typename Enum>
    bool ReadProperty(Enum value) {
        stringCache = ToText(value);
        return true;
    }

    void SendEncodedEvent();
    void OnDependenciesChecked(DependencyStatus status);

    static inline Ref<TrackerController> _instance;
    static inline const RunState::Entry runState_{"TrackerController::_instance", [] { _instance = {}; }};
};

}  // namespace peekaboo
