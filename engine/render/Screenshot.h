#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace peekaboo {

// Writing a drawn frame to disk.
class Screenshot {
  public:
    // RGBA8 pixels, top row first, as a PNG; false with the reason in the log.
    static bool WritePng(const std::string& path, std::span<const std::uint8_t> rgba, int width, int height);
};

}  // namespace peekaboo
