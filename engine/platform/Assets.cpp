#include "engine/platform/Assets.h"

#include <SDL.h>

#include <filesystem>

namespace peekaboo {

namespace {

std::vector<std::string> DefaultRoots() {
#ifdef __ANDROID__
    // Relative names open the APK's assets folder.
    return {""};
#elif defined(__EMSCRIPTEN__)
    // The browser build packs the assets, baked navigation data included, into its file system here.
    return {"/assets"};
#else
    std::vector<std::string> roots;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return roots;
    const auto dir = exe.parent_path();
    roots.push_back((dir / "assets").string());
    roots.push_back((dir.parent_path() / "share" / "peekaboo" / "assets").string());
#if defined(PEEKABOO_SOURCE_DIR) && defined(PEEKABOO_BUILD_DIR)
    // A development build run from its build tree reads the source tree's files in place, and
    // what the build makes itself (the baked navigation data, "navmesh/") from the build tree.
    const std::string exeText = exe.lexically_normal().string();
    const std::string buildText = std::filesystem::path(PEEKABOO_BUILD_DIR).lexically_normal().string() + "/";
    if (exeText.starts_with(buildText)) {
        roots.push_back((std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets").string());
        roots.push_back(PEEKABOO_BUILD_DIR);
    }
#endif
    return roots;
#endif
}

std::vector<std::string>& CurrentRoots() {
    static std::vector<std::string> roots = DefaultRoots();
    return roots;
}

std::string Join(const std::string& root, std::string_view relative) {
    if (root.empty()) return std::string(relative);
    return root + "/" + std::string(relative);
}

std::optional<std::string> ReadWhole(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16 * 1024];
    bool failed = false;
    // A short read is the end or an error (a folder opens but cannot be read); SDL tells them
    // apart only by setting its error text.
    SDL_ClearError();
    for (;;) {
        const size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) {
            failed = SDL_GetError()[0] != '\0';
            break;
        }
        text.append(buffer, got);
    }
    SDL_RWclose(file);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

bool Assets::IsValidName(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(std::string(relative))) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    if (!IsValidName(relative)) return std::nullopt;
    for (const auto& root : CurrentRoots()) {
        if (auto text = ReadWhole(Join(root, relative))) return text;
    }
    return std::nullopt;
}

bool Assets::Exists(std::string_view relative) {
    // Opening is not enough: a folder opens too. The files are small.
    return ReadText(relative).has_value();
}

const std::vector<std::string>& Assets::Roots() {
    return CurrentRoots();
}

void Assets::SetRoots(std::vector<std::string> roots) {
    CurrentRoots() = std::move(roots);
}

void Assets::UseDefaultRoots() {
    CurrentRoots() = DefaultRoots();
}

}  // namespace peekaboo
