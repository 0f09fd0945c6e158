/*
 * Parses arbitrary bytes as published remote values and, when they are accepted, takes them
 * through publish, fetch, two game frames and a reload of the cache, all on one game that lives
 * across inputs.
 */
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "engine/core/World.h"
#include "game/ads/RemoteConfigControl.h"
#include "services/analytics/LocalRemoteConfig.h"

// Published remote values (the form of remote_config.json) fetched, applied, cached and restored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peekaboo;
    fuzz::FuzzGame& game = fuzz::FuzzGame::Get();
    auto json =
        LocalRemoteConfig::ParsePublished(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.ok() == !json.error().empty()) __builtin_trap();
    if (!json) return 0;
    auto& remote = World::Get().GetSystem<LocalRemoteConfig>();
    remote.settings().fetchLatency = 0.0;
    remote.settings().fetchesPerHour = 0;
    for (const auto& [key, value] : json->items())
        remote.SetPublished(key, value);
    RemoteConfigControl::Instance().FetchDataAsync();
    game.Step(2);
    RemoteConfigControl::LoadCachedData();
    // The game outlives this input, so every key it published is set to null before the next one.
    for (const auto& [key, value] : json->items())
        remote.SetPublished(key, nullptr);
    return 0;
}
