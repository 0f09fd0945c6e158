/*
 * Turns a TrueType file into one white atlas with coverage in alpha, plus a table of glyph boxes
 * and advances scaled to a size-1 font. Load does all the baking up front; measuring afterwards
 * only decodes UTF-8, looks glyphs up and multiplies by the wanted size. Default hands out two
 * shared fonts, each loaded on first request and held until ForgetDefaults drops them.
 */
#include "engine/render/Font.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace peekaboo {

namespace {
constexpr int kAtlasSize = 1024;
constexpr const char* kFontFolder = "fonts/";
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, int bakePixels) {
    // Several times the shipped font; a larger file is not one the game packs.
    constexpr size_t kMaxFontBytes = 8 * 1024 * 1024;
    const ReadResult<std::string> bytes = Assets::ReadText(path, kMaxFontBytes);
    if (!bytes) Log::Error("The font '{}': {}", path, bytes.error());
    std::vector<unsigned char> data;
    if (bytes) data.assign(bytes->begin(), bytes->end());
    stbtt_fontinfo info;
    // A failed read leaves data empty and ends here too; the empty test comes first so the parser
    // never sees a buffer without bytes.
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        Log::Error("The font '{}' cannot be read", path);
        return nullptr;
    }

    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_packedchar, kLast - kFirst + 1> packed{};
    stbtt_pack_context pack;
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        Log::Error("The font '{}' cannot be baked", path);
        return nullptr;
    }
    const float px = static_cast<float>(bakePixels);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, px, static_cast<int>(kFirst),
                                       static_cast<int>(packed.size()), packed.data());
    // Ends the packing before the result is tested, so the failure path frees the packer's memory
    // as well.
    stbtt_PackEnd(&pack);
    if (!ok) {
        Log::Error("The font '{}' does not fit its atlas at {} pixels", path, bakePixels);
        return nullptr;
    }

    std::unique_ptr<Font> font(new Font());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Dividing by px again makes ascent minus descent exactly 1: with 1900 and -500 the scale is
    // 1/2400, giving about 0.79 and -0.21.
    const float scale = stbtt_ScaleForPixelHeight(&info, px) / px;  // font units to size-1 units
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(descent) * scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    // The atlas stores rows bottom-up, so row y of the bitmap goes to row (size - 1 - y).
    font->atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color32{255, 255, 255, 0});
    font->atlas_->name = path;
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            const unsigned char a = coverage[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)];
            if (a) font->atlas_->SetPixel(x, kAtlasSize - 1 - y, Color32{255, 255, 255, a});
        }
    }
    font->atlas_->Apply();

    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        Glyph& g = font->glyphs_[i];
        // The flipped rows swap top and bottom: a glyph in bitmap rows 0 to 64 gets v from 0.9375
        // to 1.
        g.uvMin = Vec2{static_cast<float>(c.x0) * inv, 1.0f - static_cast<float>(c.y1) * inv};
        g.uvMax = Vec2{static_cast<float>(c.x1) * inv, 1.0f - static_cast<float>(c.y0) * inv};
        // Packed offsets run downwards from the baseline, so they are negated and swapped: yoff
        // -48 and yoff2 0 at 64 pixels give a box from 0 to 0.75.
        g.boxMin = Vec2{c.xoff, -c.yoff2} / px;
        g.boxMax = Vec2{c.xoff2, -c.yoff} / px;
        g.advance = c.xadvance / px;
    }
    return font;
}

namespace {
// The flags tell a font that failed to load from one not yet asked for, as both leave a null
// pointer.
struct DefaultFonts {
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> heavy;
    bool triedRegular = false;
    bool triedBold = false;
};
DefaultFonts& defaults() {
    static DefaultFonts fonts;
    return fonts;
}
}  // namespace

void Font::ForgetDefaults() {
    // Destroys both fonts, so pointers obtained from Default earlier must not be used afterwards.
    defaults() = DefaultFonts{};
}

const Font* Font::Default(bool bold) {
    DefaultFonts& fonts = defaults();
    std::unique_ptr<Font>& slot = bold ? fonts.heavy : fonts.regular;
    bool& tried = bold ? fonts.triedBold : fonts.triedRegular;
    if (!tried) {
        // Set before loading, so a missing file is read and logged once rather than on every call.
        tried = true;
        slot = Load(std::string(kFontFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
    }
    if (!slot && bold) return Default(false);
    return slot.get();
}

const Glyph& Font::Find(std::uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

float Font::MeasureLine(std::string_view line, float size) const {
    float width = 0.0f;
    for (size_t pos = 0; pos < line.size();) {
        const std::uint32_t c = NextCodepoint(line, pos);
        if (c == '\n') break;
        width += Find(c).advance;
    }
    return width * size;
}

std::uint32_t Font::NextCodepoint(std::string_view text, size_t& pos) {
    // The first byte is read unchecked: pos must be below text.size().
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the lead's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
    std::uint32_t cp = lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so C3 41 reads as '?' and then 'A'.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(pos++) & 0x3Fu);
    }
    return cp;
}

}  // namespace peekaboo
