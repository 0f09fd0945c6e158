#pragma once

#include <string_view>

namespace peekaboo {

// The one table of physics layer names. A scene object's `layer` is an index into it; masks are
// built from names (LayerMask::GetMask) so no code hard-codes a layer number.
class Layers {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kWall = 1;
    static constexpr int kDoor = 2;
    static constexpr int kCharacter = 3;
    static constexpr int kTrigger = 4;
    static constexpr int kUI = 5;
    static constexpr int kFloor = 6;
    static constexpr int kIgnoreRaycast = 7;
    static constexpr int kCount = 32;

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string_view LayerToName(int layer);
};

}  // namespace peekaboo
