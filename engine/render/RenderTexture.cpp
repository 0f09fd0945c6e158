/*
 * Checks size, depth bits and the presence of a world before asking the device for a target,
 * logging the reason for each refusal. The active target is one static pointer shared by all
 * render textures, so both ways of giving a texture up reset it first.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace peekaboo {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), depthBits_(depthBits), format_(format) {}

RenderTexture::~RenderTexture() {
    // The static pointer does not own its texture and would otherwise be left dangling.
    if (active_ == this) active_ = nullptr;
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (width_ <= 0 || height_ <= 0) {
        Log::Error("A render texture of {}x{} pixels cannot be created", width_, height_);
        return false;
    }
    if (depthBits_ != 0 && depthBits_ != 16 && depthBits_ != 24) {
        Log::Error("A render texture cannot have a {}-bit depth buffer (0, 16 or 24)", depthBits_);
        return false;
    }
    // Tested before RenderSystem::Get, which reaches the device through the current world.
    if (!World::Current()) {
        Log::Error("A render texture cannot be created without a graphics device");
        return false;
    }
    GraphicsDevice& device = RenderSystem::Get().device();
    if (!device.CreateRenderTexture(*this)) {
        Log::Error("The {} graphics device could not create a {}x{} render texture", device.name(), width_,
                   height_);
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    if (active_ == this) active_ = nullptr;
    ReleaseDeviceCopy();
}

bool RenderTexture::IsCreated() const {
    return device() != nullptr;
}

}  // namespace peekaboo
