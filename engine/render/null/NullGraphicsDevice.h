#pragma once

#include "engine/render/GraphicsDevice.h"

namespace peekaboo {

// The headless device: nothing reaches a screen, but render textures are "made", frames counted and
// what would be drawn tallied, so the game behaves as it does with a window.
class NullGraphicsDevice : public GraphicsDevice {
  public:
    ~NullGraphicsDevice() override;
    const char* name() const override { return "null"; }
    bool isNull() const override { return true; }
    bool CreateRenderTexture(RenderTexture& texture) override;
    void RenderFrame(RenderSystem& scene) override;
    bool ReadScreenPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

  protected:
    void DestroyNative(const GpuResource&) override {}
};

}  // namespace peekaboo
