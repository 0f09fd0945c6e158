#pragma once

#include <initializer_list>
#include <string_view>

namespace peekaboo {

// Bit n set for layer n.
class LayerMask {
  public:
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    // Unknown names are logged as errors and add no bit.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static constexpr int Of(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace peekaboo
