/*
 * Describes one advertisement result and gives the text form of each of its enum values.
 * TrackerController::LogEvent walks the record through ForEachProperty and converts each enum with
 * the matching ToText overload, so a new enum field needs an overload of its own in this
 * namespace.
 */
#pragma once

#include <optional>
#include <string>

namespace peekaboo {

// The advertisement status event. The tracker reads its properties in this order: the first value
// is the event name, the rest become parameters (values "NONE" and absent ones are left out).
struct Feature_AD_STATUS {
    enum class EVENT_NAME { ad_status = 0 };
    // NONE marks a field nobody has set. Its text equals the tracker's "NONE" marker, which is how
    // an unset field drops out of the event.
    enum class ACTION_NAME { NONE = 0, _ads_reward = 1, _force_ads = 2 };
    enum class STATUS_RESULT { NONE = 0, _fail = 1, _succeed = 2 };
    enum class STATUS_INTERNET { NONE = 0, _yes = 1, _no = 2 };

    EVENT_NAME eventName = EVENT_NAME::ad_status;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    // An absent position is skipped, but a present, empty one is still sent as a parameter.
    std::optional<std::string> status_Ad_position;
    STATUS_RESULT status_result = STATUS_RESULT::NONE;
    STATUS_INTERNET status_internet = STATUS_INTERNET::NONE;

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        // This has to be visited first and must always have a text. If it were skipped, the
        // action's text would move to the front and be sent as the event name.
        visit("eventName", eventName);
        visit("action_name", action_name);
        visit("status_Ad_position", status_Ad_position);
        visit("status_result", status_result);
        visit("status_internet", status_internet);
    }
};

inline const char* ToText(Feature_AD_STATUS::EVENT_NAME) {
    return "ad_status";
}

inline const char* ToText(Feature_AD_STATUS::ACTION_NAME v) {
    switch (v) {
        case Feature_AD_STATUS::ACTION_NAME::_ads_reward:
            return "_ads_reward";
        case Feature_AD_STATUS::ACTION_NAME::_force_ads:
            return "_force_ads";
        case Feature_AD_STATUS::ACTION_NAME::NONE:
            break;
    }
    // An enumerator added without its own case ends here, and its parameter is then silently left
    // out.
    return "NONE";
}

inline const char* ToText(Feature_AD_STATUS::STATUS_RESULT v) {
    switch (v) {
        case Feature_AD_STATUS::STATUS_RESULT::_fail:
            return "_fail";
        case Feature_AD_STATUS::STATUS_RESULT::_succeed:
            return "_succeed";
        case Feature_AD_STATUS::STATUS_RESULT::NONE:
            break;
    }
    return "NONE";
}

inline const char* ToText(Feature_AD_STATUS::STATUS_INTERNET v) {
    switch (v) {
        case Feature_AD_STATUS::STATUS_INTERNET::_yes:
            return "_yes";
        case Feature_AD_STATUS::STATUS_INTERNET::_no:
            return "_no";
        case Feature_AD_STATUS::STATUS_INTERNET::NONE:
            break;
    }
    return "NONE";
}

}  // namespace peekaboo
