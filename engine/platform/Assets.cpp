#include "engine/platform/Assets.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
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

enum class Opened { Read, Missing, Unreadable, TooLarge };

// Reads the file at `path` into `text` unless it holds more than `maxBytes`. The size is asked
// first; where it is not known (some packed files) the read stops one byte past the limit.
Opened ReadWhole(const std::string& path, size_t maxBytes, std::string& text, long long& size) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return Opened::Missing;
    size = SDL_RWsize(file);
    if (size >= 0 && static_cast<unsigned long long>(size) > maxBytes) {
        SDL_RWclose(file);
        return Opened::TooLarge;
    }
    text.clear();
    if (size > 0) text.reserve(static_cast<size_t>(size));
    char buffer[16 * 1024];
    bool failed = false;
    // A short read is the end or an error (a folder opens but cannot be read); SDL tells them
    // apart only by setting its error text.
    SDL_ClearError();
    for (;;) {
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - std::min(text.size(), maxBytes));
        const size_t got = SDL_RWread(file, buffer, 1, want);
        if (got == 0) {
            failed = SDL_GetError()[0] != '\0';
            break;
        }
        text.append(buffer, got);
        if (text.size() > maxBytes) break;
    }
    SDL_RWclose(file);
    if (failed) return Opened::Unreadable;
    if (text.size() > maxBytes) {
        size = -1;
        return Opened::TooLarge;
    }
    return Opened::Read;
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

ReadResult<std::string> Assets::ReadText(std::string_view relative, size_t maxBytes) {
    using Result = ReadResult<std::string>;
    if (!IsValidName(relative)) return Result::Failure("the name is not a file inside the assets folder");
    std::string text;
    Opened worst = Opened::Missing;
    long long size = -1;
    for (const auto& root : CurrentRoots()) {
        const Opened opened = ReadWhole(Join(root, relative), maxBytes, text, size);
        if (opened == Opened::Read) return text;
        if (opened != Opened::Missing) worst = opened;
        // A file too large is refused, not looked for in the next root.
        if (opened == Opened::TooLarge) break;
    }
    switch (worst) {
        case Opened::TooLarge:
            return Result::Failure(
                size >= 0 ? fmt::format("the file is {} bytes, more than the {} it may have", size, maxBytes)
                          : fmt::format("the file is more than the {} bytes it may have", maxBytes));
        case Opened::Unreadable:
            return Result::Failure("the file cannot be read");
        default:
            return Result::Failure("the file was not found");
    }
}

bool Assets::Exists(std::string_view relative) {
    if (!IsValidName(relative)) return false;
    for (const auto& root : CurrentRoots()) {
        SDL_RWops* file = SDL_RWFromFile(Join(root, relative).c_str(), "rb");
        if (!file) continue;
        // Opening is not enough: a folder opens too, but reading it fails.
        char byte = 0;
        SDL_ClearError();
        const bool readable = SDL_RWread(file, &byte, 1, 1) == 1 || SDL_GetError()[0] == '\0';
        SDL_RWclose(file);
        if (readable) return true;
    }
    return false;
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
