#include "game/content/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/MathUtil.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

namespace {

// Whether a point of the unit square (0..1 both ways, y up) lies inside the shape.
using Inside = std::function<bool(float x, float y)>;

// White, with coverage in alpha measured on a 4 x 4 grid in each pixel, so edges stay smooth when
// the picture is scaled.
std::shared_ptr<Texture2D> Draw(const char* name, int width, int height, const Inside& inside) {
    auto texture = std::make_shared<Texture2D>(width, height, Color32{255, 255, 255, 0});
    texture->name = name;
    constexpr int kGrid = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx) {
                    const float u = (x + (sx + 0.5f) / kGrid) / width;
                    const float v = (y + (sy + 0.5f) / kGrid) / height;
                    if (inside(u, v)) ++hits;
                }
            texture->SetPixel(x, y, Color32{255, 255, 255, Color32::ToByte(hits / float(kGrid * kGrid))});
        }
    texture->Apply();
    return texture;
}

bool InDisc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Even-odd test against a closed polygon.
template <size_t N>
bool InPolygon(float x, float y, const std::array<Vec2, N>& points) {
    bool in = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::array<Vec2, 10> StarPoints() {
    // The inner radius of a regular five-pointed star is about 0.382 of the outer one.
    constexpr float kOuter = 0.5f;
    constexpr float kInner = 0.5f * 0.382f;
    std::array<Vec2, 10> points{};
    for (int i = 0; i < 10; ++i) {
        const float a = math::kDeg2Rad * (90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 == 0 ? kOuter : kInner;
        // A little low, so the star's weight sits in the middle of its square.
        points[static_cast<size_t>(i)] = Vec2(0.5f + r * std::cos(a), 0.45f + r * std::sin(a));
    }
    return points;
}

std::shared_ptr<Texture2D> MakeDisc() {
    return Draw(UiSprites::kDisc, 128, 128, [](float x, float y) { return InDisc(x, y, 0.5f, 0.5f, 0.49f); });
}

std::shared_ptr<Texture2D> MakeStar() {
    const std::array<Vec2, 10> points = StarPoints();
    return Draw(UiSprites::kStar, 128, 128, [points](float x, float y) { return InPolygon(x, y, points); });
}

std::shared_ptr<Texture2D> MakeLock() {
    return Draw(UiSprites::kLock, 96, 128, [](float x, float y) {
        // Measured in heights: the picture is 0.75 wide.
        const float px = x * 0.75f;
        const float cx = 0.375f;
        const bool body = px >= 0.06f && px <= 0.69f && y >= 0.02f && y <= 0.58f;
        // The shackle: the upper half of a ring, its legs running down into the body.
        const float ring = std::hypot(px - cx, y - 0.62f);
        const bool arc = y >= 0.62f && ring >= 0.16f && ring <= 0.25f;
        const float side = std::abs(px - cx);
        const bool legs = y >= 0.5f && y < 0.62f && side >= 0.16f && side <= 0.25f;
        const bool keyhole = InDisc(px, y, cx, 0.36f, 0.07f) || (side < 0.028f && y > 0.14f && y < 0.36f);
        return (body && !keyhole) || arc || legs;
    });
}

std::shared_ptr<Texture2D> MakePill() {
    return Draw(UiSprites::kPill, 128, 64, [](float x, float y) {
        // In the 2:1 picture a unit of height is half a unit of width.
        const float r = 0.5f;
        const float px = x * 2.0f;
        const float cx = std::clamp(px, r, 2.0f - r);
        return InDisc(px, y, cx, 0.5f, r * 0.98f);
    });
}

void RegisterOnce(const char* name, std::shared_ptr<Texture2D> (*make)()) {
    if (!SpriteLibrary::Find(name)) SpriteLibrary::Register(name, make());
}

}  // namespace

void UiSprites::Register() {
    RegisterOnce(kDisc, MakeDisc);
    RegisterOnce(kStar, MakeStar);
    RegisterOnce(kLock, MakeLock);
    RegisterOnce(kPill, MakePill);
}

}  // namespace peekaboo
