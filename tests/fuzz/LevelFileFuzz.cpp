#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "game/content/LevelFile.h"

// A level file: any bytes give a level or an error naming the file, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peekaboo::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = peekaboo::LevelFile::Parse(text, "fuzz.json");
    if (result.ok() == result.error().empty()) return 0;
    __builtin_trap();  // exactly one of a level and an error
}
