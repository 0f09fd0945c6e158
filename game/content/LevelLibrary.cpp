#include "game/content/LevelLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace peekaboo {

std::vector<LevelFile> LevelLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<LevelFile> levels;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) {
        Log::Error("Level folder {} cannot be read: {}", folder.string(), ec.message());
        return levels;
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        if (in.is_open()) text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            Log::Error("Level left out: {}: the file cannot be read", name);
            continue;
        }
        // The parser's reason already starts with the file name.
        LevelParseResult parsed = LevelFile::Parse(text.str(), name);
        if (!parsed.level) {
            Log::Error("Level left out: {}", parsed.error);
            continue;
        }
        levels.push_back(std::move(*parsed.level));
    }
    if (levels.empty()) Log::Error("No playable level in {}", folder.string());
    return levels;
}

std::filesystem::path LevelLibrary::BakedNavMeshFolder() {
#ifdef PEEKABOO_NAVMESH_DIR
    return std::filesystem::path(PEEKABOO_NAVMESH_DIR);
#else
    return {};
#endif
}

std::filesystem::path LevelLibrary::DefaultFolder() {
    return std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets" / "levels";
}

}  // namespace peekaboo
