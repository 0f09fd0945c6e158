#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "engine/platform/Assets.h"
#include "game/content/LevelLibrary.h"

// The level index: any bytes give file names inside the folder, at most the bound, or a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peekaboo::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto names = peekaboo::LevelLibrary::ParseIndex(text);
    if (names.ok() == !names.error().empty()) __builtin_trap();
    if (!names) return 0;
    if (names->size() > peekaboo::LevelLibrary::kMaxLevels) __builtin_trap();
    for (const auto& name : *names) {
        if (!peekaboo::Assets::IsValidName(name)) __builtin_trap();
    }
    return 0;
}
