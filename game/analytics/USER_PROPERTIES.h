#pragma once

#include <string>

namespace peekaboo {

// A user property: the first property's value names it, the second is its value.
struct USER_PROPERTIES {
    enum class USER_PROPERTIES_TYPE { unlock_level = 0 };

    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
    std::string value;

    template <typename Visit>
    void ForEachProperty(Visit&& visit) const {
        visit("user_properties", user_properties);
        visit("value", value);
    }
};

inline const char* ToText(USER_PROPERTIES::USER_PROPERTIES_TYPE) {
    return "unlock_level";
}

}  // namespace peekaboo
