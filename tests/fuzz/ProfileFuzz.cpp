#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "game/data/UserData.h"

// The stored profile text: a record that reads writes back to a text that reads to the same record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using peekaboo::UserData;
    peekaboo::fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = UserData::FromJson(text);
    if (!record) {
        if (record.error().empty()) __builtin_trap();
        return 0;
    }
    record->OnAfterDeserialize();
    const std::string stored = record->ToJson();
    auto again = UserData::FromJson(stored);
    if (!again || again->ToJson() != stored) __builtin_trap();
    return 0;
}
