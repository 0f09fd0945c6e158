/*
 * Brings up analytics and sends events once it is ready. Awake settles which controller survives,
 * Start has it check the service's dependencies, and success sets analyticsIsReady and wakes the
 * Tracker subscribers. LogEvent fills parameterName and parameterValue in step, and
 * SendEncodedEvent turns them into a service call.
 */
#include "game/analytics/TrackerController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/analytics/Tracker.h"

namespace peekaboo {

TrackerController* TrackerController::Instance() {
    if (_instance) return _instance.Get();
    World* world = World::Current();
    if (!world) return nullptr;
    if (TrackerController* found = world->FindObjectOfType<TrackerController>()) _instance = found;
    return _instance.Get();
}

void TrackerController::Awake() {
    // Instance() may already have recorded this same object before its Awake ran, so only a
    // different one makes this a duplicate.
    if (_instance && _instance.Get() != this) {
        SceneObject::Destroy(sceneObject());
        return;
    }
    _instance = this;
    parameterName.reserve(8);
    parameterValue.reserve(8);
    AnalyticsService::Get().SetUserId(Application::deviceUniqueIdentifier());
    SceneObject::DontDestroyOnLoad(sceneObject());
}

void TrackerController::Start() {
    // A duplicate must not start a second dependency check.
    if (_instance.Get() != this) return;
    Ref<TrackerController> self(this);
    AnalyticsService::Get().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (self) self->OnDependenciesChecked(status);
    });
}

void TrackerController::OnDestroy() {
    // A duplicate being destroyed must leave the surviving controller recorded.
    if (_instance.Get() == this) _instance.Reset();
}

void TrackerController::OnDependenciesChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        // Set before notifying, because LogEvent drops records sent by subscribers while this is
        // false.
        analyticsIsReady = true;
        Tracker::NotifyAnalyticsReadyEvent();
        return;
    }
    Log::Error("Could not resolve all analytics dependencies: {}", DependencyStatusName(status));
    Log::Info("RemoteConfig start failed: the analytics service is not available");
}

void TrackerController::SendEncodedEvent() {
    // A record of nothing but absent and "NONE" values names no event.
    if (parameterValue.empty()) {
        Log::Warning("An analytics record without any value was not sent");
        return;
    }
    // The first value names the event and the rest become parameters: name=start, level=5 sends
    // the event "start" with level=5. The empty check above also keeps size() - 1 from wrapping
    // around.
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(parameterValue.size() - 1);
    for (size_t k = 1; k < parameterValue.size(); ++k) {
        parameters.push_back(AnalyticsParameter{parameterName[k], parameterValue[k]});
    }
    AnalyticsService::Get().LogEvent(parameterValue[0], parameters);
}

void TrackerController::LogEventML(std::string_view eventName) {
    AnalyticsService::Get().LogEvent(eventName);
}

}  // namespace peekaboo
