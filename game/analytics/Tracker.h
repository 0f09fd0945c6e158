#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/RunState.h"
#include "game/analytics/ML_EVENT_TYPE.h"
#include "game/analytics/TrackerController.h"

namespace peekaboo {

// The analytics front every part of the game calls. It forwards to the one TrackerController;
// without one it answers not ready and drops what it is given.
class Tracker {
  public:
    // Subscribers of the one-time notification that the service is ready.
    static inline CallbackList<> OnAnalyticsReady;

    static bool IsReady() {
        TrackerController* controller = TrackerController::Instance();
        return controller && controller->analyticsIsReady;
    }

    template <typename Record>
    static void LogEvent(const Record& record) {
        if (TrackerController* controller = TrackerController::Instance()) controller->LogEvent(record);
    }

    template <typename Record>
    static void SetUserProperties(const Record& record) {
        if (TrackerController* controller = TrackerController::Instance())
            controller->SetUserProperties(record);
    }

    static void LogEventML(ML_EVENT_TYPE eventName) {
        if (TrackerController* controller = TrackerController::Instance())
            controller->LogEventML(ToText(eventName));
    }

    // Calls every subscriber once, in order, then forgets them: the notification is sent once a run.
    static void NotifyAnalyticsReadyEvent() {
        OnAnalyticsReady.Invoke();
        OnAnalyticsReady.Clear();
    }

    // Forgets the subscribers (a new run in the same process, tests).
    static void Reset() { OnAnalyticsReady.Clear(); }
};

// The ready notification is sent once a run, to that run's subscribers.
inline const RunState::Entry kTrackerRunState{"Tracker::OnAnalyticsReady", [] { Tracker::Reset(); }};

}  // namespace peekaboo
