#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadResult.h"
#include "game/content/SkinDescription.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

// The hider and seeker skins, in shop order: a stored skin number indexes these lists.
struct SkinLibrary {
    // Far beyond real content (docs/levels.md); a larger file gives the built-in skins.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    // The stored unlocked set has one decimal digit a skin, so a role holds at most ten; a longer
    // list is refused whole (which ten would be a guess).
    static constexpr size_t kMaxSkinsPerRole = static_cast<size_t>(SkinStore::kMaxSkinsPerRole);

    std::vector<SkinDescription> hiders;
    std::vector<SkinDescription> seekers;

    // Reads the text; a broken skin entry is logged with its place and left out, so a role may come
    // back empty. The error says why a text is not a skins file at all.
    static ReadResult<SkinLibrary> Read(std::string_view text, std::string_view fileName);
    // Read, logged: a text that cannot be read at all, or a role left with no skin, falls back to the
    // built-in skin for that role so there is always a character to draw.
    static SkinLibrary Parse(std::string_view text, std::string_view fileName);
    // `name` is an asset ("skins.json").
    static SkinLibrary LoadFile(const std::string& name);
    // The shipped skins.
    static std::string DefaultPath();

    // Adds the built-in skin to each role that has none.
    static SkinLibrary WithFallbacks(SkinLibrary library);
    static SkinDescription FallbackHider();
    static SkinDescription FallbackSeeker();
};

}  // namespace peekaboo
