/*
 * Gives a resource's card copy back to its device, at the latest on destruction.
 */
#include "engine/render/GpuResource.h"

#include "engine/render/GraphicsDevice.h"

namespace peekaboo {

GpuResource::~GpuResource() {
    ReleaseDeviceCopy();
}

void GpuResource::ReleaseDeviceCopy() const {
    if (device_) device_->Release(*this);
}

}  // namespace peekaboo
