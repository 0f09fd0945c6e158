/*
 * Turns the text of a skins file into the hider and seeker lists, and supplies built-in skins
 * where the text gives none. Control runs from LoadFile through Parse to Read, which reads each
 * role's list and each skin in it field by field. Problems are handled by size: a bad entry costs
 * that skin, a bad list costs that role, and an unreadable text costs both. Read reports what it
 * found and may return empty roles; Parse and LoadFile pass their result through WithFallbacks, so
 * both roles hold at least one skin.
 */
#include "game/content/SkinLibrary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "game/content/LevelFile.h"

namespace peekaboo {

namespace {

using nlohmann::json;

// Matches the text against `names` and casts the index found to the enum, so each name table must
// list its words in the enum's order: "pear" is at index 2 of the shapes, which is
// SkinBodyShape::Pear.
template <typename E, size_t N>
E Choice(JsonReader& skin, const char* key, const char* const (&names)[N], E fallback) {
    JsonReader field = skin.Field(key);
    // A skin that has already failed gets no further check here, since ReadRole drops it anyway.
    if (!field.present() || !skin.ok()) return fallback;
    if (field.node().is_string()) {
        for (size_t i = 0; i < N; ++i) {
            if (field.node().get_ref<const std::string&>() == names[i]) return static_cast<E>(i);
        }
    }
    // Reached by an unknown word and by a value that is not a string alike.
    std::string allowed;
    for (size_t i = 0; i < N; ++i)
        allowed += (i ? ", " : "") + std::string(names[i]);
    field.Fail(fmt::format("must be one of {}", allowed));
    return fallback;
}

// A null `fallback` makes the field required. Otherwise an absent field takes the fallback's
// colour, while a present but malformed one fails instead of falling back.
Color ColorField(JsonReader& skin, const char* key, const Color* fallback) {
    JsonReader field = fallback ? skin.Field(key) : skin.Require(key);
    if (!field.present()) return fallback ? *fallback : Color(1.0f);
    auto c =
        field.node().is_string() ? ParseHexColor(field.node().get_ref<const std::string&>()) : std::nullopt;
    if (!c) field.Fail("must be a colour \"#RRGGBB\"");
    return c.value_or(Color(1.0f));
}

SkinDescription ReadSkin(JsonReader& skin) {
    skin.RefuseUnknownFields({"name", "controller", "body", "belly", "accent", "eyes", "hands", "shape",
                              "head", "ears", "hat", "tail", "height", "width"});
    SkinDescription d;
    d.name = skin.Require("name").ReadText(false).value_or("");
    d.controller = skin.Require("controller").ReadText(false).value_or("");
    // Body comes first because belly, accent and hands take its colour when they are absent.
    d.body = ColorField(skin, "body", nullptr);
    d.belly = ColorField(skin, "belly", &d.body);
    d.accent = ColorField(skin, "accent", &d.body);
    d.eyes = ColorField(skin, "eyes", &d.eyes);
    d.hands = ColorField(skin, "hands", &d.body);
    static const char* const kShapes[] = {"capsule", "box", "pear"};
    static const char* const kHeads[] = {"sphere", "box"};
    static const char* const kEars[] = {"none", "round", "pointy", "long"};
    static const char* const kHats[] = {"none", "cap", "cone", "crown", "horns", "bow"};
    d.shape = Choice(skin, "shape", kShapes, SkinBodyShape::Capsule);
    d.head = Choice(skin, "head", kHeads, SkinHead::Sphere);
    d.ears = Choice(skin, "ears", kEars, SkinEars::None);
    d.hat = Choice(skin, "hat", kHats, SkinHat::None);
    if (skin.Has("tail")) d.tail = skin.Field("tail").ReadBool().value_or(false);
    // On the standard height of 1.8, this range gives characters from 1.26 to 2.52 tall.
    const Bounds<float> scale{0.7f, 1.4f};
    d.height = skin.Optional("height", 1.0f, scale);
    d.width = skin.Optional("width", 1.0f, scale);
    return d;
}

// Appends the good skins to `out` in file order, which matters because stored skin numbers index
// the list. Failures are only logged, so the caller sees them as missing skins.
void ReadRole(const json& root, const char* role, std::string_view fileName,
              std::vector<SkinDescription>& out) {
    JsonReader list = JsonReader(root).Field(role);
    if (!list.present() || !list.node().is_array()) {
        Log::Error("{}: '{}' must be a list of skins", fileName, role);
        return;
    }
    if (list.Size() > SkinLibrary::kMaxSkinsPerRole) {
        Log::Error("{}: '{}' holds {} skins, more than the {} a role may have; using the built-in skin",
                   fileName, role, list.Size(), SkinLibrary::kMaxSkinsPerRole);
        return;
    }
    for (size_t i = 0; i < list.Size(); ++i) {
        // Each skin is read on its own, so one broken entry leaves the others in.
        JsonReader skin(list.node()[i], fmt::format("{}[{}]", role, i));
        SkinDescription d = ReadSkin(skin);
        if (skin.ok()) {
            out.push_back(std::move(d));
        } else {
            Log::Error("{}: {}; the skin is left out", fileName, skin.error());
        }
    }
    // Only for a list that is empty in the file; when entries were dropped, each has been logged
    // above.
    if (out.empty() && list.Size() == 0) Log::Error("{}: '{}' holds no skins", fileName, role);
}

}  // namespace

SkinDescription SkinLibrary::FallbackHider() {
    SkinDescription d;
    d.name = "Default";
    d.controller = "HiderDefault";
    d.body = d.hands = Color(1.0f, 0.8f, 0.3f, 1.0f);
    d.belly = Color(1.0f, 0.95f, 0.8f, 1.0f);
    d.accent = Color(0.3f, 0.6f, 1.0f, 1.0f);
    return d;
}

// Fields not set here keep the struct's defaults. At 1.15 the seeker stands 2.07 tall against the
// hider's 1.8.
SkinDescription SkinLibrary::FallbackSeeker() {
    SkinDescription d;
    d.name = "Default";
    d.controller = "SeekerDefault";
    d.body = d.hands = Color(0.9f, 0.25f, 0.25f, 1.0f);
    d.belly = Color(1.0f, 0.85f, 0.8f, 1.0f);
    d.accent = Color(0.2f, 0.2f, 0.25f, 1.0f);
    d.ears = SkinEars::Pointy;
    d.height = 1.15f;
    return d;
}

// Fails only for an oversized text, a parse error or a root that is not an object. A missing or
// refused role still counts as success, with that list empty.
ReadResult<SkinLibrary> SkinLibrary::Read(std::string_view text, std::string_view fileName) {
    using Result = ReadResult<SkinLibrary>;
    if (text.size() > kMaxFileBytes) {
        return Result::Failure(fmt::format("the file is {} bytes, more than the {} a skins file may have",
                                           text.size(), kMaxFileBytes));
    }
    // Two full roles of ten skins with 14 fields each come to 280 field values, far below the
    // value limit.
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 6;
    limits.maxValues = 10'000;
    ReadResult<json> root = JsonReader::Parse(text, limits);
    if (!root) return Result::Failure(root.error());
    if (!root->is_object()) return Result::Failure("the file must hold one JSON object");
    SkinLibrary library;
    ReadRole(*root, "hiders", fileName, library.hiders);
    ReadRole(*root, "seekers", fileName, library.seekers);
    return library;
}

SkinLibrary SkinLibrary::Parse(std::string_view text, std::string_view fileName) {
    ReadResult<SkinLibrary> read = Read(text, fileName);
    if (!read) {
        Log::Error("{}: {}; using the built-in skins", fileName, read.error());
        return WithFallbacks({});
    }
    return WithFallbacks(std::move(read).value());
}

SkinLibrary SkinLibrary::WithFallbacks(SkinLibrary library) {
    if (library.hiders.empty()) library.hiders.push_back(FallbackHider());
    if (library.seekers.empty()) library.seekers.push_back(FallbackSeeker());
    return library;
}

SkinLibrary SkinLibrary::LoadFile(const std::string& name) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    const std::string fileName = name.substr(name.find_last_of('/') + 1);
    const ReadResult<std::string> text = Assets::ReadText(name, kMaxFileBytes);
    if (!text) {
        Log::Error("Skins file {} cannot be read ({}); using the built-in skins", name, text.error());
        return WithFallbacks({});
    }
    return Parse(*text, fileName);
}

std::string SkinLibrary::DefaultPath() {
    return "skins.json";
}

}  // namespace peekaboo
