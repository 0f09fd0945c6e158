#pragma once

#include <memory>
#include <string_view>

#include "engine/math/MathUtil.h"

namespace peekaboo {

class Material;
class Texture2D;

// What a level's walls are made of, drawn procedurally: fence planks, bricks, a clipped hedge,
// wallpaper over a baseboard, or castle stone. The picture is light grey shading that the wall's
// colour tints; the Lit shader lays it on in world units (so every wall, whatever its size, shows
// planks of one width) and lightens the walls' tops.
class WallSurfaces {
  public:
    enum class Style { Planks, Bricks, Hedge, Wallpaper, Stone };

    // By the level's name; a level without a theme gets planks.
    static Style StyleFor(std::string_view levelName);
    // Made once per style and shared.
    static std::shared_ptr<Texture2D> Texture(Style style);
    // The shader's "_WorldTex": pictures per world unit across and up, and how much lighter the
    // tops are.
    static Vec4 Tiling(Style style);
    // Gives a wall material the level's surface.
    static void Apply(Material& wall, std::string_view levelName);

    static constexpr int kSize = 128;
    static constexpr float kWallHeight = 3.6f;
};

}  // namespace peekaboo
