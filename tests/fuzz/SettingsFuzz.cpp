#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "services/ServiceSettings.h"

// settings.json: any bytes give settings or a reason, never both, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peekaboo::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    peekaboo::ServiceSettings base;
    base.mediation.seed = 12345;
    auto read = peekaboo::ServiceSettings::Parse(text, base);
    if (read.ok() != read.error().empty()) __builtin_trap();
    return 0;
}
