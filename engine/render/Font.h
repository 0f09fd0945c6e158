#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/render/Texture2D.h"

namespace peekaboo {

// One baked character. Boxes and advances are in units of the font size (a size-1 font), measured
// from the pen on the baseline with y up.
struct Glyph {
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    Vec2 boxMin{0.0f};
    Vec2 boxMax{0.0f};
    float advance = 0.0f;
};

// A TrueType font baked once into a glyph atlas (white, coverage in alpha) for Latin-1: text in
// the world and on screen is laid out from it. The size of a font is the height from its
// descender to its ascender.
class Font {
  public:
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kLast = 255;

    // `path` names an asset ("fonts/DejaVuSans.ttf"). Nullptr, with the reason in the log, when the
    // file cannot be read or is no font.
    static std::unique_ptr<Font> Load(const std::string& path, int bakePixels = 64);
    // The game's font (DejaVu Sans, or its bold cut), loaded on first use; nullptr when missing.
    static const Font* Default(bool bold = false);
    // The next Default loads again: a failed load is remembered for one run, not for good.
    static void ForgetDefaults();

    // The glyph of a code point; characters the atlas lacks show as '?'.
    const Glyph& Find(std::uint32_t codepoint) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }
    // Width of one line of UTF-8 text (up to a newline) at the given size.
    float MeasureLine(std::string_view line, float size) const;
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }

    // Reads one code point from UTF-8 text at pos and moves pos past it; bad bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view text, size_t& pos);

  private:
    Font() = default;

    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 1.0f;
    std::shared_ptr<Texture2D> atlas_;
};

inline const RunState::Entry kFontRunState{"Font defaults", [] { Font::ForgetDefaults(); }};

}  // namespace peekaboo
