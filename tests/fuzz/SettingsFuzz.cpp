/*
 * Parses arbitrary JSON into service settings and traps unless success goes with an empty error
 * and failure with a filled one.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "services/ServiceSettings.h"

// settings.json: a refused file leaves the settings as they were.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peekaboo::fuzz::QuietLog();
    auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    peekaboo::ServiceSettings settings;
    // A marker set beforehand: if a refused parse had written the seed, 12345 would be gone.
    settings.mediation.seed = 12345;
    std::string error;
    const bool ok = peekaboo::ServiceSettings::Parse(json, settings, &error);
    if (ok != error.empty()) __builtin_trap();
    if (!ok && settings.mediation.seed != 12345) __builtin_trap();
    return 0;
}
