#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/MathUtil.h"

namespace peekaboo {

// Linear RGBA in [0, 1] (values above 1 are allowed for bright effects).
using Color = Vec4;

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

// Eight bits a channel, as particles and CPU textures store colours.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    static Color32 FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return Color{r, g, b, a} / 255.0f; }
    bool operator==(const Color32&) const = default;
};

}  // namespace peekaboo
