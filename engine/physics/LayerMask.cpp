/*
 * Builds a mask by looking up each name and OR-ing in its layer's bit: "Wall" (1) and "Floor" (6)
 * give 2 + 64 = 66.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace peekaboo {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no physics layer is named \"{}\"", name);
            continue;
        }
        mask |= Of(layer);
    }
    return mask;
}

}  // namespace peekaboo
