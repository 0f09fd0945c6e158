#pragma once

#include <cstdint>

namespace peekaboo {

class GraphicsDevice;

// Something with a copy on the graphics card (mesh buffers, a texture). The CPU side counts its
// changes in version(); the device uploads when the version it holds is older. A copy of a resource
// starts without a device copy of its own.
class GpuResource {
  public:
    GpuResource() = default;
    GpuResource(const GpuResource& other) : version_(other.version_) {}
    GpuResource& operator=(const GpuResource& other) {
        if (this != &other) version_ = other.version_ + 1;
        return *this;
    }
    virtual ~GpuResource();

    std::uint64_t version() const { return version_; }
    // The device holding this resource's card copy, or none.
    GraphicsDevice* device() const { return device_; }
    // Frees the card copy now; the CPU side stays and is uploaded again when next used.
    void ReleaseDeviceCopy() const;

  protected:
    void MarkChanged() { ++version_; }

  private:
    friend class GraphicsDevice;

    std::uint64_t version_ = 1;
    // The card-side bookkeeping changes when a const resource is drawn, so it is mutable.
    mutable GraphicsDevice* device_ = nullptr;
    // Back-end handles and the version they were made from; meaningful to the owning device only.
    mutable std::uint32_t native_[4] = {0, 0, 0, 0};
    mutable std::uint64_t deviceVersion_ = 0;
};

}  // namespace peekaboo
