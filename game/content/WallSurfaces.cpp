#include "game/content/WallSurfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

namespace {

using Style = WallSurfaces::Style;
constexpr int kSize = WallSurfaces::kSize;

// A repeatable hash of a cell, 0 to 1.
float Hash(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth noise that wraps at the picture's edge, so the picture tiles without a seam.
float Noise(float x, float y, int period, int salt) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [&](int cx, int cy) {
        return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, salt);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Shade of one pixel (0 dark to 1 the wall's own colour); x right, y up, both 0 to kSize.
float Planks(int x, int y) {
    constexpr int kBoard = kSize / 4;
    const int board = x / kBoard;
    const int inBoard = x % kBoard;
    if (inBoard < 2) return 0.55f;  // the gap between boards
    float shade = 0.86f + 0.12f * Hash(board, 0, 1);
    // Grain running up the board, and a knot now and then.
    shade -= 0.06f * Noise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.04f, 64, board + 3);
    if (inBoard == 2) shade *= 0.85f;
    // A cross rail along the middle of the fence.
    if (y > kSize * 0.45f && y < kSize * 0.55f)
        shade = std::min(shade + 0.04f, 0.97f) * (y < kSize * 0.47f ? 0.8f : 1.0f);
    return shade;
}

float Bricks(int x, int y) {
    constexpr int kRow = kSize / 8;
    constexpr int kBrick = kSize / 4;
    const int row = y / kRow;
    const int shift = (row % 2) * (kBrick / 2);
    const int bx = (x + shift) % kSize;
    const int brick = bx / kBrick;
    if (y % kRow < 2 || bx % kBrick < 2) return 0.93f;  // mortar, lighter than the brick
    float shade = 0.74f + 0.18f * Hash(brick, row, 5);
    shade += 0.05f * (Noise(static_cast<float>(x) * 0.3f, static_cast<float>(y) * 0.3f, 38, 6) - 0.5f);
    // Each brick's lower edge a little darker: it reads as depth.
    if (y % kRow == 2) shade *= 0.85f;
    return shade;
}

float Hedge(int x, int y) {
    // Clumps of leaves: two octaves of wrapping noise, with dark hollows between.
    const float big = Noise(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, kSize / 16, 7);
    const float small = Noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, kSize / 4, 8);
    float shade = 0.62f + 0.3f * big + 0.2f * (small - 0.5f);
    if (Hash(x, y, 9) > 0.985f) shade += 0.18f;  // a leaf catching the light
    return std::clamp(shade, 0.45f, 1.0f);
}

float Wallpaper(int x, int y) {
    // The picture spans the wall's whole height: a baseboard along the foot, a dado rail above it,
    // and striped paper with small diamonds between the stripes.
    const float v = static_cast<float>(y) / kSize;
    if (v < 0.08f) return v > 0.07f ? 1.0f : 0.62f;
    if (v < 0.1f) return 0.5f;
    if (v > 0.3f && v < 0.315f) return 0.97f;
    constexpr int kStripe = kSize / 4;
    const int inStripe = x % kStripe;
    float shade = inStripe < kStripe / 2 ? 0.95f : 0.86f;
    const int cx = inStripe - kStripe * 3 / 4;
    const int cy = (y % 16) - 8;
    if (inStripe >= kStripe / 2 && std::abs(cx) + std::abs(cy) < 4) shade = 0.97f;
    return shade;
}

float Stone(int x, int y) {
    constexpr int kRow = kSize / 4;
    const int row = y / kRow;
    // Blocks of two widths, the rows shifted against each other.
    const int shift = Hash(row, 0, 11) > 0.5f ? kSize / 3 : kSize / 6;
    const int bx = (x + shift * row) % kSize;
    const int block = bx < kSize * 3 / 8 ? 0 : (bx < kSize * 3 / 4 ? 1 : 2);
    const int edge = block == 0 ? bx : (block == 1 ? bx - kSize * 3 / 8 : bx - kSize * 3 / 4);
    if (y % kRow < 3 || edge < 3) return 0.5f;  // dark joints
    float shade = 0.78f + 0.16f * Hash(block, row, 12);
    shade +=
        0.1f * (Noise(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 6.0f, kSize / 6 + 1, 13) - 0.5f);
    if (y % kRow > kRow - 3) shade = std::min(1.0f, shade + 0.08f);  // the worn top of each block
    return std::clamp(shade, 0.5f, 1.0f);
}

float Shade(Style style, int x, int y) {
    switch (style) {
        case Style::Bricks:
            return Bricks(x, y);
        case Style::Hedge:
            return Hedge(x, y);
        case Style::Wallpaper:
            return Wallpaper(x, y);
        case Style::Stone:
            return Stone(x, y);
        case Style::Planks:
            break;
    }
    return Planks(x, y);
}

std::shared_ptr<Texture2D> Make(Style style) {
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    std::vector<Color32> pixels(static_cast<size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const auto v =
                static_cast<std::uint8_t>(std::lround(std::clamp(Shade(style, x, y), 0.0f, 1.0f) * 255.0f));
            pixels[static_cast<size_t>(y * kSize + x)] = Color32{v, v, v, 255};
        }
    }
    texture->SetPixels(pixels);
    texture->wrapMode = WrapMode::Repeat;
    texture->name = "WallSurface";
    return texture;
}

}  // namespace

WallSurfaces::Style WallSurfaces::StyleFor(std::string_view levelName) {
    struct Entry {
        std::string_view name;
        Style style;
    };
    static constexpr std::array<Entry, 12> kStyles{{
        {"Backyard", Style::Planks},
        {"Next Door", Style::Bricks},
        {"Hedge Garden", Style::Hedge},
        {"Corridor House", Style::Wallpaper},
        {"Warehouse", Style::Bricks},
        {"Lodge", Style::Planks},
        {"Crossroads", Style::Bricks},
        {"Office", Style::Wallpaper},
        {"School", Style::Bricks},
        {"Museum", Style::Stone},
        {"Mansion", Style::Wallpaper},
        {"Castle", Style::Stone},
    }};
    for (const Entry& e : kStyles)
        if (e.name == levelName) return e.style;
    return Style::Planks;
}

std::shared_ptr<Texture2D> WallSurfaces::Texture(Style style) {
    static std::array<std::shared_ptr<Texture2D>, 5> made;
    auto& texture = made[static_cast<size_t>(style)];
    if (!texture) texture = Make(style);
    return texture;
}

Vec4 WallSurfaces::Tiling(Style style) {
    switch (style) {
        case Style::Bricks:
            return {0.9f, 0.9f, 0.25f, 0.0f};
        case Style::Hedge:
            return {0.6f, 0.6f, 0.35f, 0.0f};
        case Style::Wallpaper:
            return {0.8f, 1.0f / kWallHeight, 0.3f, 0.0f};
        case Style::Stone:
            return {0.5f, 0.5f, 0.22f, 0.0f};
        case Style::Planks:
            break;
    }
    return {0.9f, 1.0f / kWallHeight, 0.28f, 0.0f};
}

void WallSurfaces::Apply(Material& wall, std::string_view levelName) {
    const Style style = StyleFor(levelName);
    wall.SetTexture("_MainTex", Texture(style));
    wall.SetVector("_WorldTex", Tiling(style));
}

}  // namespace peekaboo
