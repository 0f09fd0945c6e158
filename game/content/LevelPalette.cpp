/*
 * Works out how a level is lit and keeps its walls readable against the sky. LookFor() picks a sky
 * and sun by the level's name and derives ambient, fog and shadow area from the level's colours
 * and size. WallFor() takes that look and darkens the wall colour in steps, measuring each try
 * through WallSkyContrast(), which shades four faces with LitFace() and compares them with the sky
 * through Contrast(). No state is kept between calls.
 */
#include "game/content/LevelPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace peekaboo {

namespace {

struct Theme {
    std::string_view name;
    Color sky;
    Color sun;
    // Need not have unit length: LitFace() normalises it.
    Vec3 sunDirection;
};

Color Hex(unsigned rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                 1.0f};
}

// Clear skies of different blues, warm afternoon suns from different sides.
const std::array<Theme, 12> kThemes{{
    {"Backyard", Hex(0xA8DCFF), Hex(0xB8A890), {0.6f, 0.64f, -0.45f}},
    {"Next Door", Hex(0xB4E1FF), Hex(0xBAA48A), {-0.55f, 0.64f, -0.5f}},
    {"Hedge Garden", Hex(0xB0E4FA), Hex(0xB2AC8E), {0.5f, 0.66f, 0.55f}},
    {"Corridor House", Hex(0xC2E6FF), Hex(0xB4A48E), {0.62f, 0.62f, 0.42f}},
    {"Warehouse", Hex(0xBCDDF2), Hex(0xACA698), {-0.5f, 0.64f, 0.55f}},
    {"Lodge", Hex(0xB6DEFF), Hex(0xBCA084), {0.55f, 0.6f, -0.55f}},
    {"Crossroads", Hex(0xA6D6F5), Hex(0xB8A890), {-0.6f, 0.64f, 0.42f}},
    {"Office", Hex(0xC8E8FF), Hex(0xACA89C), {0.5f, 0.64f, -0.55f}},
    {"School", Hex(0xB2DDFF), Hex(0xBAA68C), {-0.5f, 0.64f, -0.55f}},
    {"Museum", Hex(0xCCEAFF), Hex(0xAEA8A0), {0.55f, 0.64f, 0.5f}},
    {"Mansion", Hex(0xBCE3FF), Hex(0xBCA28A), {-0.6f, 0.62f, 0.45f}},
    {"Castle", Hex(0xAED5F0), Hex(0xB0A690), {0.6f, 0.62f, 0.5f}},
}};

float Linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

LevelLook LevelPalette::LookFor(const LevelFile& level) {
    LevelLook look;
    const auto theme =
        std::find_if(kThemes.begin(), kThemes.end(), [&](const Theme& t) { return t.name == level.name; });
    // A name without a theme keeps LevelLook's default sky, sun and direction; the values below
    // are computed for every level.
    if (theme != kThemes.end()) {
        look.sky = theme->sky;
        look.sun = Color{Vec3(theme->sun) * 0.8f, 1.0f};
        look.sunDirection = theme->sunDirection;
    }
    // The ambient follows the sky above and a warm bounce from the floor below.
    look.ambientSky = look.sky * 0.45f + Color{0.3f, 0.3f, 0.3f, 0.0f};
    look.ambientGround = level.floorColor * 0.3f + Color{0.3f, 0.3f, 0.3f, 0.0f};
    look.fill = Color{0.2f, 0.2f, 0.22f, 1.0f};
    // Scaling the colours scaled their alpha too, to 0.45 and 0.3 for opaque ones, so it is set
    // back to 1.
    look.ambientSky.a = look.ambientGround.a = 1.0f;
    look.center = Vec3{0.0f, 0.0f, 0.0f};
    look.radius = std::max(level.size.x, level.size.y) * 0.5f + level.wallThickness + 1.0f;
    const float size = std::max(level.size.x, level.size.y);
    look.fogStart = size * 1.2f;
    look.fogEnd = size * 4.5f;
    return look;
}

Color LevelPalette::LitFace(const LevelLook& look, const Color& color, const Vec3& normal) {
    const Vec3 n = math::Normalized(normal);
    const Vec3 sun = math::Normalized(look.sunDirection);
    const Vec3 fillDir = math::Normalized(Vec3{-look.sunDirection.x, 0.35f, -look.sunDirection.z});
    // How far the face looks up: 1 for a floor, 0.5 for an upright wall, 0 for an underside.
    const float up = n.y * 0.5f + 0.5f;
    const Vec3 ambient = Vec3(look.ambientGround) * (1.0f - up) + Vec3(look.ambientSky) * up;
    const Vec3 light = ambient + Vec3(look.fill) * std::max(glm::dot(n, fillDir), 0.0f) +
                       Vec3(look.sun) * std::max(glm::dot(n, sun), 0.0f);
    const Vec3 out = glm::min(Vec3(color) * light, Vec3(1.0f));
    return Color{out, 1.0f};
}

float LevelPalette::Luminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float LevelPalette::Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The 0.05 keeps the division defined for black: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float LevelPalette::WallSkyContrast(const LevelLook& look, const Color& wall) {
    float lowest = 21.0f;
    for (const Vec3& n : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}})
        lowest = std::min(lowest, Contrast(LitFace(look, wall, n), look.sky));
    return lowest;
}

Color LevelPalette::WallFor(const LevelLook& look, const Color& wall) {
    Color out = wall;
    // The contrast is measured again after each step, so the wall loses no more brightness than it
    // must. The cap ends the loop for a sky that darkening cannot satisfy; 40 steps of 0.94 leave
    // about 8% of the colour.
    for (int i = 0; i < 40 && WallSkyContrast(look, out) < kMinSkyContrast; ++i) {
        out = Color{Vec3(out) * 0.94f, 1.0f};
    }
    return out;
}

}  // namespace peekaboo
