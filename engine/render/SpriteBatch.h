#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace peekaboo {

class Font;
class Texture;

struct SpriteVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Color32 color;
};

// A run of triangles drawn with one texture (none: plain colour) and one blend mode.
struct SpriteDraw {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Textured, coloured triangles collected for one draw: particles and world text in world space,
// the UI in screen pixels. Runs sharing texture and blend merge. Cleared and refilled every frame;
// its buffers keep their capacity, so a steady frame allocates nothing.
class SpriteBatch {
  public:
    void Clear();

    // Corners in order bottom-left, top-left, top-right, bottom-right; uv spans the rectangle.
    void AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color32 color,
                 const Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha);
    // A fan around points[0], each point with its texture coordinate.
    void AddFan(std::span<const Vec3> points, std::span<const Vec2> uvs, Color32 color,
                const Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha);
    // Lays UTF-8 text (lines split at '\n') in the rectangle [rectMin, rectMax] of a plane that
    // toWorld maps into place. align picks the spot inside the rectangle: (0, 0) bottom-left,
    // (0.5, 0.5) centred, (1, 1) top-right. size is the font size in the plane's units.
    void AddText(const Font& font, std::string_view text, const Mat4& toWorld, Vec2 rectMin, Vec2 rectMax,
                 float size, Vec2 align, Color32 color);

    std::span<const SpriteVertex> vertices() const { return vertices_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::span<const SpriteDraw> draws() const { return draws_; }
    bool empty() const { return indices_.empty(); }

  private:
    void Extend(const Texture* texture, BlendMode blend, std::uint32_t indexCount);

    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SpriteDraw> draws_;
};

}  // namespace peekaboo
