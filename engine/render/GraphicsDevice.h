#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GpuResource.h"

namespace peekaboo {

class RenderSystem;
class RenderTexture;

// What one drawn frame cost, for tests and the benchmark.
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int particles = 0;
    int texts = 0;
};

// The graphics back end: the null device headless, the GLES device with a window. It keeps card
// copies of meshes and textures (tracked here, so whatever is left when the device goes is freed
// and its resources forget it) and executes the render system's draw list once a frame.
class GraphicsDevice {
  public:
    GraphicsDevice() = default;
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    virtual const char* name() const = 0;
    virtual bool isNull() const { return false; }

    // Makes the texture's colour and depth buffers; false when the device cannot.
    virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
    // Frees a resource's card copy (no-op when this device holds none).
    void Release(const GpuResource& resource);

    // Draws the render system's frame (its draw list: the sun's map, then every camera), then the
    // screen overlay, and presents.
    virtual void RenderFrame(RenderSystem& scene) = 0;
    // The last presented screen as RGBA8, top row first; false when there is nothing to read.
    virtual bool ReadScreenPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    const FrameStats& lastFrame() const { return lastFrame_; }
    int framesRendered() const { return framesRendered_; }
    int residentResources() const { return static_cast<int>(resident_.size()); }

  protected:
    // Records that resource now has card objects made by this device.
    void Adopt(const GpuResource& resource);
    static std::uint32_t* Native(const GpuResource& resource) { return resource.native_; }
    static bool IsCurrent(const GpuResource& resource) {
        return resource.deviceVersion_ == resource.version_;
    }
    static void MarkUploaded(const GpuResource& resource) { resource.deviceVersion_ = resource.version_; }
    bool Holds(const GpuResource& resource) const { return resource.device_ == this; }
    // Frees the back-end objects of one resource.
    virtual void DestroyNative(const GpuResource& resource) = 0;
    // Frees everything still resident; a derived device calls it from its destructor while it can.
    void ReleaseAll();
    // The card objects died with their context: every resource forgets its copy, untouched, and is
    // uploaded again when next drawn.
    void ForgetAll();

    FrameStats lastFrame_;
    int framesRendered_ = 0;

  private:
    std::vector<const GpuResource*> resident_;
};

}  // namespace peekaboo
