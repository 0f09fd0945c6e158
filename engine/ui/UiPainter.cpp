/*
 * Turns the UI tree into sprite batch geometry, reading the components' current fields and keeping
 * no state between calls. Paint walks the canvases and, for a visible graphic, passes its local
 * rectangle and its local-to-screen matrix to the painter for its kind. The painters cut and shift
 * in local canvas units, y up, and apply the matrix last, so rotated and scaled elements need no
 * case of their own. Submission order matters: what should lie beneath is added first. Install
 * hooks Paint into the render system.
 */
#include "engine/ui/UiPainter.h"

#include <array>
#include <cmath>

#include "engine/core/ComponentTypes.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"

namespace peekaboo {

namespace {

// Segments of a full radial sweep. A fan holds the centre plus one more rim point than it has
// segments, hence the arrays of kRadialSteps + 2.
constexpr int kRadialSteps = 64;

// w is 1 so that the matrix's translation applies; it is then dropped without a divide, so m has
// to be affine.
Vec3 ToScreen(const Mat4& m, float x, float y) {
    return Vec3(m * Vec4(x, y, 0.0f, 1.0f));
}

// The point where a ray from the rectangle's centre at `angle` (radians, 0 = right, counter-
// clockwise) leaves it.
Vec2 RimPoint(const UiArea& a, float angle) {
    const Vec2 half = a.Size() * 0.5f;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    // The nearer side wins. For a 200 x 100 area at 45 degrees, tx is 141.4 and ty 70.7, so the
    // offset is (50, 50), on the top edge. The 1e30 stands for a side the ray runs parallel to,
    // and avoids a division by zero.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return a.Center() + dir * std::min(tx, ty);
}

void PaintImage(const UiImage& image, const UiArea& a, const Mat4& m, SpriteBatch& out) {
    const Texture* texture = SpriteLibrary::Find(image.sprite);
    const Color32 color = Color32::FromColor(image.FinalColor());
    const float fill = image.type == UiImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    // A full radial image takes the plain quad path below.
    if (image.type == UiImageType::Filled && image.fillMethod == UiFillMethod::Radial360 && fill < 1.0f) {
        std::array<Vec3, kRadialSteps + 2> points;
        std::array<Vec2, kRadialSteps + 2> uvs;
        const Vec2 size = a.Size();
        const auto uvOf = [&](Vec2 p) {
            return Vec2{size.x > 0 ? (p.x - a.min.x) / size.x : 0.5f,
                        size.y > 0 ? (p.y - a.min.y) / size.y : 0.5f};
        };
        constexpr float kQuarter = 0.5f * math::kPi;
        const float start =
            kQuarter * (1.0f - static_cast<float>(image.fillOrigin % 4));  // top, right, bottom, left
        // Negative turns clockwise. Origin 0 with fill 0.25 starts at the top (pi/2) and sweeps
        // -pi/2, ending at the right.
        const float sweep = 4.0f * kQuarter * fill * (image.fillClockwise ? -1.0f : 1.0f);
        // Steps shrink with the fill (0.25 gives 16), and since fill is below 1 here they cannot
        // exceed the arrays.
        const int steps = std::max(2, static_cast<int>(std::ceil(kRadialSteps * fill)));
        points[0] = ToScreen(m, a.Center().x, a.Center().y);
        uvs[0] = Vec2{0.5f, 0.5f};
        for (int i = 0; i <= steps; ++i) {
            const Vec2 p = RimPoint(a, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
            points[static_cast<size_t>(i) + 1] = ToScreen(m, p.x, p.y);
            uvs[static_cast<size_t>(i) + 1] = uvOf(p);
        }
        const auto n = static_cast<size_t>(steps) + 2;
        out.AddFan(std::span(points.data(), n), std::span(uvs.data(), n), color, texture);
        return;
    }
    // Corners and texture coordinates are cut together, so the picture is cropped rather than
    // squeezed. At fill 0.25 from the right, the quad keeps the last quarter and uvLo.x is 0.75.
    Vec2 lo = a.min, hi = a.max, uvLo{0, 0}, uvHi{1, 1};
    if (fill < 1.0f && image.fillMethod == UiFillMethod::Horizontal) {
        if (image.fillOrigin == 0) {
            hi.x = a.min.x + (a.max.x - a.min.x) * fill;
            uvHi.x = fill;
        } else {
            lo.x = a.max.x - (a.max.x - a.min.x) * fill;
            uvLo.x = 1.0f - fill;
        }
    } else if (fill < 1.0f && image.fillMethod == UiFillMethod::Vertical) {
        if (image.fillOrigin == 0) {
            hi.y = a.min.y + (a.max.y - a.min.y) * fill;
            uvHi.y = fill;
        } else {
            lo.y = a.max.y - (a.max.y - a.min.y) * fill;
            uvLo.y = 1.0f - fill;
        }
    }
    out.AddQuad(
        {ToScreen(m, lo.x, lo.y), ToScreen(m, lo.x, hi.y), ToScreen(m, hi.x, hi.y), ToScreen(m, hi.x, lo.y)},
        uvLo, uvHi, color, texture);
}

void PaintRawImage(const UiRawImage& image, const UiArea& a, const Mat4& m, SpriteBatch& out) {
    if (!image.texture) return;
    out.AddQuad({ToScreen(m, a.min.x, a.min.y), ToScreen(m, a.min.x, a.max.y), ToScreen(m, a.max.x, a.max.y),
                 ToScreen(m, a.max.x, a.min.y)},
                Vec2(0.0f), Vec2(1.0f), Color32::FromColor(image.FinalColor()), image.texture.get());
}

// Depends on the order of TextAlignment: the remainder by 3 is the column, the quotient the row.
// UpperLeft (0) gives (0, 1), LowerRight (8) gives (1, 0).
Vec2 Alignment(TextAlignment a) {
    const int i = static_cast<int>(a);
    return Vec2{static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void PaintText(const UiText& text, const UiArea& a, const Mat4& m, SpriteBatch& out) {
    if (text.text.empty()) return;
    const Font* font = Font::Default(text.bold);
    if (!font) return;
    const Vec2 align = Alignment(text.alignment);
    const float alpha = text.FinalAlpha();
    const auto under = [&](const Color& colour, const Vec2& shift) {
        Color c = colour;
        // The text's own alpha counts too, so shadow and outline fade along with it.
        c.a *= alpha;
        out.AddText(*font, text.text, m, a.min + shift, a.max + shift, text.fontSize, align,
                    Color32::FromColor(c));
    };
    if (text.shadowColor.a > 0.0f) under(text.shadowColor, Vec2(text.shadowOffset.x, -text.shadowOffset.y));
    if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
        const float w = text.outlineWidth;
        // About 1/sqrt(2), which puts the diagonal copies at the same distance w as the straight
        // ones.
        const float d = w * 0.7071f;
        const Vec2 shifts[8] = {{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w},
                                {d, d},    {-d, d},    {d, -d},   {-d, -d}};
        for (const Vec2& shift : shifts)
            under(text.outlineColor, shift);
    }
    out.AddText(*font, text.text, m, a.min, a.max, text.fontSize, align,
                Color32::FromColor(text.FinalColor()));
}

}  // namespace

void UiPainter::Paint(SpriteBatch& out) {
    for (const Canvas* canvas : EventSystem::Get().CanvasesInDrawOrder()) {
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->VisitInDrawOrder([&out](UiGraphic& graphic) {
            const UiRect* rect = graphic.rect();
            // Returning here skips this one graphic; the visit goes on.
            if (!rect || graphic.FinalAlpha() <= 0.0f) return;
            const UiArea area = rect->LocalArea();
            const Mat4 m = rect->LocalToScreenMatrix();
            if (const auto* image = ComponentTypes::Cast<const UiImage>(graphic)) {
                PaintImage(*image, area, m, out);
            } else if (const auto* text = ComponentTypes::Cast<const UiText>(graphic)) {
                PaintText(*text, area, m, out);
            } else if (const auto* raw = ComponentTypes::Cast<const UiRawImage>(graphic)) {
                PaintRawImage(*raw, area, m, out);
            }
        });
    }
}

void UiPainter::Install() {
    RenderSystem::Get().overlayPainter = &UiPainter::Paint;
}

}  // namespace peekaboo
