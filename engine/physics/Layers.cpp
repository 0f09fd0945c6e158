/*
 * Maps layer names to numbers and back through one array, where a name's position is its number.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace peekaboo {

namespace {
// The order must match the constants in Layers.
constexpr std::array<std::string_view, 8> kNames = {"Default", "Wall", "Door",  "Character",
                                                    "Trigger", "UI",   "Floor", "Ignore Raycast"};
}

int Layers::NameToLayer(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return int(i);
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    // Numbers from 8 up have no name here.
    if (layer < 0 || layer >= int(kNames.size())) return {};
    return kNames[size_t(layer)];
}

}  // namespace peekaboo
