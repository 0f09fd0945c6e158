#include "engine/render/GraphicsDevice.h"

#include <algorithm>

namespace peekaboo {

GraphicsDevice::~GraphicsDevice() {
    // A derived device frees its objects in ReleaseAll while it still can; whatever is left here
    // only forgets this device, so no resource later calls into a dead one.
    for (const GpuResource* r : resident_) {
        r->device_ = nullptr;
        r->deviceVersion_ = 0;
    }
}

void GraphicsDevice::Adopt(const GpuResource& resource) {
    if (resource.device_ == this) return;
    if (resource.device_) resource.device_->Release(resource);
    resource.device_ = this;
    resident_.push_back(&resource);
}

void GraphicsDevice::Release(const GpuResource& resource) {
    if (resource.device_ != this) return;
    DestroyNative(resource);
    std::erase(resident_, &resource);
    resource.device_ = nullptr;
    resource.deviceVersion_ = 0;
    std::fill(std::begin(resource.native_), std::end(resource.native_), 0u);
}

void GraphicsDevice::ForgetAll() {
    for (const GpuResource* r : resident_) {
        r->device_ = nullptr;
        r->deviceVersion_ = 0;
        std::fill(std::begin(r->native_), std::end(r->native_), 0u);
    }
    resident_.clear();
}

void GraphicsDevice::ReleaseAll() {
    while (!resident_.empty())
        Release(*resident_.back());
}

}  // namespace peekaboo
