/*
 * Turns a folder's index into the levels to play, in the index's order. LoadFolder reads
 * index.json, has ParseIndex make a list of names from its text, then reads and parses each named
 * file. A broken index gives no levels at all, while a broken entry or file costs only itself.
 * Nothing is kept between calls, so loading again reads the files again.
 */
#include "game/content/LevelLibrary.h"

#include <map>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace peekaboo {

ReadResult<std::vector<std::string>> LevelLibrary::ParseIndex(std::string_view text) {
    using Result = ReadResult<std::vector<std::string>>;
    // With kMaxLevels at 500 the parser accepts up to 516 values: a full list of names and 16 more
    // for what stands round it.
    JsonLimits limits;
    limits.maxBytes = kMaxIndexBytes;
    limits.maxDepth = 4;
    limits.maxItems = kMaxLevels;
    limits.maxValues = kMaxLevels + 16;
    ReadResult<nlohmann::json> index = JsonReader::Parse(text, limits);
    if (!index) return Result::Failure(index.error());
    JsonReader root(*index);
    JsonReader list = root.Require("levels");
    if (!list.ExpectList(std::nullopt, "must be a list of file names")) return Result::Failure(root.error());
    std::vector<std::string> names;
    for (size_t i = 0; i < list.Size(); ++i) {
        // Each entry on its own: one bad name leaves that entry out, not the index.
        const nlohmann::json& item = list.Item(i).node();
        if (!item.is_string() || !Assets::IsValidName(item.get_ref<const std::string&>())) {
            Log::Error("Level index: levels[{}] is not a file name in the folder; left out", i);
            continue;
        }
        names.push_back(item.get<std::string>());
    }
    return names;
}

std::vector<LevelFile> LevelLibrary::LoadFolder(const std::string& folder) {
    std::vector<LevelFile> levels;
    const std::string indexName = folder + "/index.json";
    const ReadResult<std::string> text = Assets::ReadText(indexName, kMaxIndexBytes);
    ReadResult<std::vector<std::string>> names =
        text ? ParseIndex(*text) : ReadResult<std::vector<std::string>>::Failure(text.error());
    if (!names) {
        Log::Error("Level index {}: {}", indexName, names.error());
        Log::Error("No playable level in {}", folder);
        return levels;
    }
    // A file listed twice is read once: the index decides the order, not the work.
    std::map<std::string, std::optional<LevelFile>> read;
    for (const std::string& name : *names) {
        // try_emplace adds an empty slot only for a name not met before, and the slot stays empty
        // if the read or the parse fails. A repeat of a bad name is then skipped without a second
        // read or log line. A repeat of a good one adds another copy: a, b, a gives three levels
        // from two reads.
        auto [it, fresh] = read.try_emplace(name);
        if (fresh) {
            const ReadResult<std::string> level =
                Assets::ReadText(folder + "/" + name, LevelFile::kMaxFileBytes);
            if (!level) {
                Log::Error("Level left out: {}: {}", name, level.error());
                continue;
            }
            // The parser's reason already starts with the file name.
            ReadResult<LevelFile> parsed = LevelFile::Parse(*level, name);
            if (!parsed) {
                Log::Error("Level left out: {}", parsed.error());
                continue;
            }
            it->second = std::move(*parsed);
        }
        if (it->second) levels.push_back(*it->second);
    }
    if (levels.empty()) Log::Error("No playable level in {}", folder);
    return levels;
}

std::string LevelLibrary::DefaultFolder() {
    return "levels";
}

}  // namespace peekaboo
