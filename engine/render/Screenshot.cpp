/*
 * Checks that a pixel buffer matches its stated size, hands it to stb_image_write, which is
 * compiled into this translation unit as static functions, and logs the outcome.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace peekaboo {

bool Screenshot::WritePng(const std::string& path, std::span<const std::uint8_t> rgba, int width,
                          int height) {
    // The encoder is given no buffer length and reads height rows of width * 4 bytes, so the span
    // must match exactly: 2x3 pixels need 24 bytes. The casts keep the product from overflowing
    // int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("A screenshot of {}x{} pixels cannot be written from {} bytes", width, height,
                   rgba.size());
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("The screenshot '{}' could not be written", path);
        return false;
    }
    Log::Info("Screenshot written to {}", path);
    return true;
}

}  // namespace peekaboo
