#include "game/content/SkinLibrary.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/content/LevelFile.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

namespace {

using nlohmann::json;

struct SkinError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename E, size_t N>
E Choice(const json& skin, const char* key, const char* const (&names)[N], E fallback) {
    auto it = skin.find(key);
    if (it == skin.end()) return fallback;
    if (it->is_string()) {
        for (size_t i = 0; i < N; ++i) {
            if (it->get<std::string>() == names[i]) return static_cast<E>(i);
        }
    }
    std::string allowed;
    for (size_t i = 0; i < N; ++i)
        allowed += (i ? ", " : "") + std::string(names[i]);
    throw SkinError(fmt::format("{} must be one of {}", key, allowed));
}

Color ColorField(const json& skin, const char* key, const Color* fallback) {
    auto it = skin.find(key);
    if (it == skin.end()) {
        if (fallback) return *fallback;
        throw SkinError(fmt::format("missing field '{}'", key));
    }
    auto c = it->is_string() ? ParseHexColor(it->get<std::string>()) : std::nullopt;
    if (!c) throw SkinError(fmt::format("{} must be a colour \"#RRGGBB\"", key));
    return *c;
}

float Scale(const json& skin, const char* key) {
    auto it = skin.find(key);
    if (it == skin.end()) return 1.0f;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.7 ||
        it->get<double>() > 1.4) {
        throw SkinError(fmt::format("{} must be a number from 0.7 to 1.4", key));
    }
    return it->get<float>();
}

SkinDescription ReadSkin(const json& skin) {
    if (!skin.is_object()) throw SkinError("must be an object");
    static const char* const kKnown[] = {"name",  "controller", "body", "belly", "accent", "eyes",   "hands",
                                         "shape", "head",       "ears", "hat",   "tail",   "height", "width"};
    for (const auto& item : skin.items()) {
        bool known = false;
        for (const char* k : kKnown)
            known = known || item.key() == k;
        if (!known) throw SkinError(fmt::format("unknown field '{}'", item.key()));
    }
    SkinDescription d;
    auto name = skin.find("name");
    if (name == skin.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw SkinError("name must be a non-empty text");
    }
    d.name = name->get<std::string>();
    auto controller = skin.find("controller");
    if (controller == skin.end() || !controller->is_string() || controller->get<std::string>().empty()) {
        throw SkinError("controller must be a non-empty text");
    }
    d.controller = controller->get<std::string>();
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
    auto tail = skin.find("tail");
    if (tail != skin.end()) {
        if (!tail->is_boolean()) throw SkinError("tail must be true or false");
        d.tail = tail->get<bool>();
    }
    d.height = Scale(skin, "height");
    d.width = Scale(skin, "width");
    return d;
}

void ReadRole(const json& root, const char* role, std::string_view fileName,
              std::vector<SkinDescription>& out) {
    auto list = root.find(role);
    if (list == root.end() || !list->is_array()) {
        Log::Error("{}: '{}' must be a list of skins", fileName, role);
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if (out.size() == static_cast<size_t>(SkinStore::kMaxSkinsPerRole)) {
            // The stored unlocked set has one decimal digit a skin and no room past ten.
            Log::Error("{}: '{}' has more than {} skins; {}[{}] and after are left out", fileName, role,
                       SkinStore::kMaxSkinsPerRole, role, i);
            return;
        }
        try {
            out.push_back(ReadSkin((*list)[i]));
        } catch (const SkinError& e) {
            Log::Error("{}: {}[{}] left out: {}", fileName, role, i, e.what());
        }
    }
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

SkinLibrary SkinLibrary::Parse(std::string_view text, std::string_view fileName) {
    SkinLibrary library;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        Log::Error("{}: not valid JSON at byte {}; using the built-in skins", fileName, e.byte);
    }
    if (root.is_object()) {
        ReadRole(root, "hiders", fileName, library.hiders);
        ReadRole(root, "seekers", fileName, library.seekers);
    } else if (!root.is_null()) {
        Log::Error("{}: the file must hold one JSON object; using the built-in skins", fileName);
    }
    if (library.hiders.empty()) library.hiders.push_back(FallbackHider());
    if (library.seekers.empty()) library.seekers.push_back(FallbackSeeker());
    return library;
}

SkinLibrary SkinLibrary::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Skins file {} cannot be read; using the built-in skins", path.string());
        return Parse("null", path.filename().string());
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string());
}

std::filesystem::path SkinLibrary::DefaultPath() {
    return std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets" / "skins.json";
}

}  // namespace peekaboo
