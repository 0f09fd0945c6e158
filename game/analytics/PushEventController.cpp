/*
 * Runs one delayed routine per start of the component, which raises two stored counters and sends
 * a milestone when a counter matches one of the listed values.
 */
#include "game/analytics/PushEventController.h"

#include "engine/platform/Preferences.h"
#include "game/analytics/Tracker.h"
#include "game/data/ConstManager.h"
#include "game/data/UserData.h"

namespace peekaboo {

void PushEventController::Start() {
    StartRoutine(CountRun());
}

Routine PushEventController::CountRun() {
    // Nothing is counted before this wait ends, so a run that stops sooner leaves both counters
    // unchanged.
    co_await WaitForSeconds(10.0f);

    const int session = UserData::CountUpPreference(ConstManager::count_ss);
    // Saved at once, so the count is not left waiting for the later save.
    Preferences::Save();
    switch (session) {
        case 2:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_2);
            break;
        case 3:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_3);
            break;
        case 4:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_4);
            break;
        case 5:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_5);
            break;
        case 7:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_7);
            break;
        case 10:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_total_session_10);
            break;
        default:
            break;
    }

    // Read before it is counted up below, unlike the session count: a missing key reads as 0 and
    // sends no play-day milestone.
    const int day = Preferences::GetInt(ConstManager::count_day, 0);
    switch (day) {
        case 1:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_play_d1);
            break;
        case 2:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_play_d2);
            break;
        case 3:
            Tracker::LogEventML(ML_EVENT_TYPE::fs_play_d3);
            break;
        default:
            break;
    }
    UserData::CountUpPreference(ConstManager::count_day);
    Preferences::Save();
}

}  // namespace peekaboo
