/*
 * Lists the milestone events and maps each to the text that Tracker::LogEventML hands to the
 * controller as the event name.
 */
#pragma once

namespace peekaboo {

// Milestone events; each member's name is the event sent.
enum class ML_EVENT_TYPE {
    // The number in a name is the milestone, not the enum value: fs_total_session_7 has value 5
    // and fs_total_session_10 has value 6. Convert a count to a member by an explicit switch, as
    // PushEventController does, not by a cast or by arithmetic.
    fs_total_session_1 = 0,
    fs_total_session_2 = 1,
    fs_total_session_3 = 2,
    fs_total_session_4 = 3,
    fs_total_session_5 = 4,
    fs_total_session_7 = 5,
    fs_total_session_10 = 6,
    fs_reward_ad_success_1 = 7,
    fs_reward_ad_success_2 = 8,
    fs_reward_ad_success_3 = 9,
    fs_play_d1 = 10,
    fs_play_d2 = 11,
    fs_play_d3 = 12,
    fs_play_d6 = 13,
    fs_force_ad_3 = 14,
    fs_force_ad_5 = 15,
    fs_force_ad_6 = 16,
    fs_force_ad_10 = 17,
};

// The strings must match the member names exactly, since they are what the service receives. A new
// member needs a case here as well. The switch has no default, which lets compilers that check
// enum switches warn about a forgotten one.
inline const char* ToText(ML_EVENT_TYPE v) {
    switch (v) {
        case ML_EVENT_TYPE::fs_total_session_1:
            return "fs_total_session_1";
        case ML_EVENT_TYPE::fs_total_session_2:
            return "fs_total_session_2";
        case ML_EVENT_TYPE::fs_total_session_3:
            return "fs_total_session_3";
        case ML_EVENT_TYPE::fs_total_session_4:
            return "fs_total_session_4";
        case ML_EVENT_TYPE::fs_total_session_5:
            return "fs_total_session_5";
        case ML_EVENT_TYPE::fs_total_session_7:
            return "fs_total_session_7";
        case ML_EVENT_TYPE::fs_total_session_10:
            return "fs_total_session_10";
        case ML_EVENT_TYPE::fs_reward_ad_success_1:
            return "fs_reward_ad_success_1";
        case ML_EVENT_TYPE::fs_reward_ad_success_2:
            return "fs_reward_ad_success_2";
        case ML_EVENT_TYPE::fs_reward_ad_success_3:
            return "fs_reward_ad_success_3";
        case ML_EVENT_TYPE::fs_play_d1:
            return "fs_play_d1";
        case ML_EVENT_TYPE::fs_play_d2:
            return "fs_play_d2";
        case ML_EVENT_TYPE::fs_play_d3:
            return "fs_play_d3";
        case ML_EVENT_TYPE::fs_play_d6:
            return "fs_play_d6";
        case ML_EVENT_TYPE::fs_force_ad_3:
            return "fs_force_ad_3";
        case ML_EVENT_TYPE::fs_force_ad_5:
            return "fs_force_ad_5";
        case ML_EVENT_TYPE::fs_force_ad_6:
            return "fs_force_ad_6";
        case ML_EVENT_TYPE::fs_force_ad_10:
            return "fs_force_ad_10";
    }
    // Reached only by a value without a case, such as an integer cast from outside the list; it is
    // then reported as the first session milestone.
    return "fs_total_session_1";
}

}  // namespace peekaboo
