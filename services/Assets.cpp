/*
 * Turns a relative name into a file under the first matching assets folder, and reads it whole on
 * request. Nothing is cached: each call works out the folders and looks at the disk again.
 */
#include "services/Assets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace peekaboo {

namespace {

std::vector<std::filesystem::path> Roots() {
    std::vector<std::filesystem::path> roots;
    std::error_code ec;
    // The error code form does not throw when the link cannot be read; only the source tree is
    // then left to try. For /opt/game/bin/app the folders are /opt/game/bin/assets, then
    // /opt/game/assets.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        roots.push_back(exe.parent_path() / "assets");
        roots.push_back(exe.parent_path().parent_path() / "assets");
    }
#ifdef PEEKABOO_SOURCE_DIR
    roots.push_back(std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets");
#endif
    return roots;
}

}  // namespace

std::optional<std::string> Assets::Find(std::string_view relative) {
    const std::filesystem::path rel{std::string(relative)};
    // Only names inside the assets folder.
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    for (const auto& root : Roots()) {
        std::error_code ec;
        auto candidate = root / rel;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    auto path = Find(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt.
    text << in.rdbuf();
    return text.str();
}

}  // namespace peekaboo
