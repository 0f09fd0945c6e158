#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace peekaboo {

// An RGBA8 image made on the CPU (procedural art, glyph pages). Pixels are stored row by row from the
// bottom row up, as texture coordinates run.
class Texture2D : public Texture {
  public:
    Texture2D(int width, int height, Color32 fill = {});

    std::string name;

    Color32 GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 c);
    // A whole image of width × height pixels; a wrong size is refused with an error in the log.
    bool SetPixels(std::span<const Color32> pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Marks the pixels changed so the device uploads them before the next draw.
    void Apply() { MarkChanged(); }

  private:
    std::vector<Color32> pixels_;
};

}  // namespace peekaboo
