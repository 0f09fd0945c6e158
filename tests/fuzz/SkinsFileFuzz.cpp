#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "game/content/SkinLibrary.h"

// The skins file: any bytes give at least one skin for each role.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peekaboo::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    peekaboo::SkinLibrary library = peekaboo::SkinLibrary::Parse(text, "skins.json");
    if (library.hiders.empty() || library.seekers.empty()) __builtin_trap();
    return 0;
}
