/*
 * Loads a folder's levels in the order its index.json lists them. ReadIndex collects the usable
 * names, and LoadFolder reads each file and hands its text to LevelFile::Parse. A bad entry or
 * level is logged and skipped so that the others still load, while an unreadable index yields no
 * names at all. Callers must therefore be ready for an empty list.
 */
#include "game/content/LevelLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace peekaboo {

namespace {

// The file names the index lists; an entry that is not a plain name inside the folder is refused.
std::vector<std::string> ReadIndex(const std::string& folder) {
    std::vector<std::string> names;
    const std::string indexName = folder + "/index.json";
    const std::optional<std::string> text = Assets::ReadText(indexName);
    if (!text) {
        Log::Error("Level index {} cannot be read", indexName);
        return names;
    }
    // The last two arguments mean no callback and no exceptions: text that is not JSON comes back
    // as a discarded value, tested next.
    const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: `index` is const, so looking up "levels" is allowed only once the key is
    // known to exist.
    if (index.is_discarded() || !index.is_object() || !index.contains("levels") ||
        !index["levels"].is_array()) {
        Log::Error("Level index {}: must be a JSON object with a \"levels\" array of file names", indexName);
        return names;
    }
    const nlohmann::json& list = index["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
        // The type is tested first because get_ref throws on anything but a string. The name is
        // checked here, before LoadFolder joins it to the folder's path.
        if (!list[i].is_string() || !Assets::IsValidName(list[i].get_ref<const std::string&>())) {
            Log::Error("Level index {}: levels[{}] is not a file name in the folder", indexName, i);
            continue;
        }
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

}  // namespace

std::vector<LevelFile> LevelLibrary::LoadFolder(const std::string& folder) {
    std::vector<LevelFile> levels;
    for (const std::string& name : ReadIndex(folder)) {
        const std::optional<std::string> text = Assets::ReadText(folder + "/" + name);
        if (!text) {
            Log::Error("Level left out: {}: the file cannot be read", name);
            continue;
        }
        // The parser's reason already starts with the file name.
        LevelParseResult parsed = LevelFile::Parse(*text, name);
        if (!parsed.level) {
            Log::Error("Level left out: {}", parsed.error);
            continue;
        }
        // Moves the level out of `parsed`, which is not used again.
        levels.push_back(std::move(*parsed.level));
    }
    // Also logged when the index itself failed, after that error.
    if (levels.empty()) Log::Error("No playable level in {}", folder);
    return levels;
}

std::string LevelLibrary::DefaultFolder() {
    return "levels";
}

}  // namespace peekaboo
