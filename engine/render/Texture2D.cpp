/*
 * Stores a bounds-checked pixel array in CPU memory. The setters do not mark the image as changed;
 * that takes a call to Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace peekaboo {

// Negative sizes become 0, giving an image without pixels. The array is sized from the clamped
// members, which the base class has set by then.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : Texture(std::max(width, 0), std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Outside the image everything reads as transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32{0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

bool Texture2D::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture '{}': {} pixels given for a {}x{} image", name, pixels.size(), width_, height_);
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

}  // namespace peekaboo
