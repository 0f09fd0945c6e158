/*
 * Collects quads, fans and laid-out text as one vertex list, one index list and a list of runs.
 * AddText places glyphs through AddQuad, and the shape methods append vertices and indices before
 * Extend records them. Runs keep the order of the calls, which decides what is painted over what.
 */
#include "engine/render/SpriteBatch.h"

#include "engine/render/Font.h"

namespace peekaboo {

void SpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

// Must run after the new indices are appended, since a new run starts at the list's size less
// indexCount: 18 indices with 6 new ones start at 12. Only the last run is tried for merging;
// joining an earlier one would change the drawing order.
void SpriteBatch::Extend(const Texture* texture, BlendMode blend, std::uint32_t indexCount) {
    if (!draws_.empty() && draws_.back().texture == texture && draws_.back().blend == blend) {
        draws_.back().indexCount += indexCount;
        return;
    }
    draws_.push_back(
        SpriteDraw{texture, blend, static_cast<std::uint32_t>(indices_.size()) - indexCount, indexCount});
}

void SpriteBatch::AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color32 color,
                          const Texture* texture, BlendMode blend) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({corners[0], uvMin, color});
    vertices_.push_back({corners[1], Vec2{uvMin.x, uvMax.y}, color});
    vertices_.push_back({corners[2], uvMax, color});
    vertices_.push_back({corners[3], Vec2{uvMax.x, uvMin.y}, color});
    // Indices count from the start of the whole batch, so a second quad (base 4) adds 4, 5, 6, 4,
    // 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    Extend(texture, blend, 6);
}

void SpriteBatch::AddFan(std::span<const Vec3> points, std::span<const Vec2> uvs, Color32 color,
                         const Texture* texture, BlendMode blend) {
    // Under three points n - 2 would yield no triangles or wrap around, so nothing is added.
    if (points.size() < 3 || uvs.size() != points.size()) return;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (size_t i = 0; i < points.size(); ++i)
        vertices_.push_back({points[i], uvs[i], color});
    // n points make n - 2 triangles: five points give three triangles and 9 indices.
    const auto n = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    Extend(texture, blend, (n - 2) * 3);
}

void SpriteBatch::AddText(const Font& font, std::string_view text, const Mat4& toWorld, Vec2 rectMin,
                          Vec2 rectMax, float size, Vec2 align, Color32 color) {
    if (text.empty() || size <= 0.0f) return;
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    const float lineStep = font.lineHeight() * size;
    const float blockHeight =
        (font.ascent() - font.descent()) * size + lineStep * static_cast<float>(lines - 1);
    const Vec2 rectSize = rectMax - rectMin;
    // At align.y 1 the block's top meets rectMax.y, at 0 its bottom meets rectMin.y. A block 4
    // high in a rectangle 10 high, centred, starts 3 below the top.
    const float top = rectMax.y - (rectSize.y - blockHeight) * (1.0f - align.y);
    float baseline = top - font.ascent() * size;

    const Texture* atlas = font.atlas().get();
    size_t pos = 0;
    // The end itself is a valid position: text that ends in a newline has a last empty line there,
    // which matches the count in lines.
    while (pos <= text.size()) {
        const std::string_view rest = text.substr(pos);
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        float pen = rectMin.x + (rectSize.x - font.MeasureLine(line, size)) * align.x;
        for (size_t i = 0; i < line.size();) {
            // NextCodepoint moves i past the bytes it reads, so the loop header has no step.
            const Glyph& g = font.Find(Font::NextCodepoint(line, i));
            // A glyph with an empty box, such as a space, adds no quad but still moves the pen.
            if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y) {
                const Vec2 lo = Vec2{pen, baseline} + g.boxMin * size;
                const Vec2 hi = Vec2{pen, baseline} + g.boxMax * size;
                const auto place = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)); };
                AddQuad({place(lo.x, lo.y), place(lo.x, hi.y), place(hi.x, hi.y), place(hi.x, lo.y)}, g.uvMin,
                        g.uvMax, color, atlas, BlendMode::Alpha);
            }
            pen += g.advance * size;
        }
        if (end == std::string_view::npos) break;
        pos += end + 1;
        baseline -= lineStep;
    }
}

}  // namespace peekaboo
