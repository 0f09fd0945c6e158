#pragma once

#include <nlohmann/json.hpp>

namespace peekaboo {

// The automation protocol's `state`: the whole game as a JSON object. Parts that do not exist at
// the moment (no level loaded, no match) are null, not absent.
nlohmann::ordered_json BuildSnapshot();

// The loaded level's layout (`level`), or null when none is loaded.
nlohmann::ordered_json BuildLevelLayout();

// Service parts of the snapshot, filled by the service commands (ads, remote configuration,
// analytics); null until they are installed.
struct ServiceSnapshot {
    static inline nlohmann::ordered_json (*ads)() = nullptr;
    static inline nlohmann::ordered_json (*remoteConfig)() = nullptr;
    static inline nlohmann::ordered_json (*analyticsReady)() = nullptr;
    static inline nlohmann::ordered_json (*adOnScreen)() = nullptr;
    static inline nlohmann::ordered_json (*banner)() = nullptr;
};

}  // namespace peekaboo
