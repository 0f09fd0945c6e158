#pragma once

#include "engine/render/GpuResource.h"

namespace peekaboo {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Base of the textures a material can sample: a CPU image (Texture2D) or a render target.
class Texture : public GpuResource {
  public:
    Texture(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

  protected:
    int width_;
    int height_;
};

}  // namespace peekaboo
