#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelLook.h"

namespace peekaboo {

// The sky and light of each level, chosen after its name, and the checks that keep its colours
// apart: a wall face, however the sun falls on it, stands out from the sky.
class LevelPalette {
  public:
    // The look of a level: the theme's sky and sun, the arena's size for the shadows.
    static LevelLook LookFor(const LevelFile& level);
    // The wall colour as drawn, darkened where needed so that every face of a wall is at least
    // kMinSkyContrast apart from the sky in luminance.
    static Color WallFor(const LevelLook& look, const Color& wall);

    // What a face of this colour and outward normal shows under the look's light, unshadowed.
    static Color LitFace(const LevelLook& look, const Color& color, const Vec3& normal);
    // Relative luminance of a displayed colour, and the contrast ratio of two (1 to 21).
    static float Luminance(const Color& c);
    static float Contrast(const Color& a, const Color& b);
    // The lowest contrast of the four upright faces of a wall against the sky.
    static float WallSkyContrast(const LevelLook& look, const Color& wall);

    static constexpr float kMinSkyContrast = 3.2f;
};

}  // namespace peekaboo
