#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace peekaboo {

enum class RenderTextureFormat {
    ARGB32,  // 8 bits a channel
    RFloat,  // one 32-bit float channel (depth views)
};

// A texture cameras draw into. Create makes it on the graphics device (the null device too, so
// headless runs behave the same); Release frees it there. Destroying it releases it.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return depthBits_; }  // 0, 16 or 24 bits of depth buffer
    RenderTextureFormat format() const { return format_; }

    // True when made (or already made) on the current graphics device; false with an error in the
    // log when there is no device or it refuses the size or format.
    bool Create();
    void Release();
    bool IsCreated() const;

    // The target that draws not given a camera's own go to (none: the screen). Components switch it
    // within one call and restore it; nothing keeps it across frames.
    static RenderTexture* active() { return active_; }
    static void SetActive(RenderTexture* target) { active_ = target; }

  private:
    int depthBits_;
    RenderTextureFormat format_;
    static inline RenderTexture* active_ = nullptr;
};

}  // namespace peekaboo
