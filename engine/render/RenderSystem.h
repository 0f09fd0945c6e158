#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteBatch.h"

namespace peekaboo {

class Camera;
class Renderer;
class Mesh;
class MeshRenderer;
class Shader;
class ParticleEffect;
class WorldText;

// The world's drawing service: knows every enabled camera, renderer, particle effect and world text
// (they sign in when enabled and out when disabled), ages particles after the frame's updates,
// decides what each camera and the sun's shadow map draw (the frame's draw list: culled, queued and
// sorted) and has the graphics device execute it. Headless runs keep the null device, for which no
// list is built.
class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;

    // The current world's render system, made on first use.
    static RenderSystem& Get();

    SystemOrder Order() const override { return SystemOrder::Render; }
    void PostUpdate() override;
    void Render() override;

    RenderSettings settings;

    GraphicsDevice& device() { return *device_; }
    void SetDevice(std::unique_ptr<GraphicsDevice> device);

    // Fills the screen overlay (the UI, in screen pixels) before a frame is drawn on a real device;
    // the device draws it over every camera.
    std::function<void(SpriteBatch&)> overlayPainter;
    const SpriteBatch& overlay() const { return overlay_; }

    // Writes the frame drawn once `seconds` of real time have run to a PNG, then asks the engine to
    // quit. Headless runs have no pixels: they log an error and quit all the same.
    // Frames are drawn from this long before a scheduled screenshot on (textures made on first
    // use, the shadow map and the render targets are then up to date).
    static constexpr double kScreenshotLeadSeconds = 0.3;
    void ScheduleScreenshot(std::string path, double seconds);
    // Frames handed to the device so far (those skipped before a screenshot do not count): what
    // was set up for a target texture is in it once this has moved on.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // True while the frame being drawn is the one to keep; the device reads it back before showing it.
    bool capturing() const { return capturing_; }

    // Builds this frame's draw list from the enabled cameras and renderers (Render does it before
    // a real device draws).
    const FrameDraws& BuildFrame();
    const FrameDraws& frame() const { return frame_; }

    std::span<Camera* const> cameras() const { return cameras_; }
    // Enabled cameras in drawing order: lowest depth first, then the order they were enabled.
    std::span<Camera* const> SortedCameras();
    std::span<Renderer* const> renderers() const { return renderers_; }
    std::span<ParticleEffect* const> particleEffects() const { return particleEffects_; }
    std::span<WorldText* const> worldTexts() const { return worldTexts_; }

    void Add(Camera& c) { cameras_.push_back(&c); }
    void Remove(Camera& c) { Erase(cameras_, &c); }
    void Add(Renderer& r) { renderers_.push_back(&r); }
    void Remove(Renderer& r) { Erase(renderers_, &r); }
    void Add(ParticleEffect& p) { particleEffects_.push_back(&p); }
    void Remove(ParticleEffect& p) { Erase(particleEffects_, &p); }
    void Add(WorldText& t) { worldTexts_.push_back(&t); }
    void Remove(WorldText& t) { Erase(worldTexts_, &t); }

  private:
    template <typename T>
    static void Erase(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    void TakeScreenshot();
    void BuildShadow();
    void BuildCamera(Camera& camera, CameraDraws& out);
    // Appends the sub-mesh draws of a renderer.
    static void AddDraws(const MeshRenderer& renderer, const Mesh& mesh, const Shader* replacement,
                         float distance, std::vector<DrawItem>& out);

    std::unique_ptr<GraphicsDevice> device_;
    SpriteBatch overlay_;
    std::string screenshotPath_;
    double screenshotAt_ = 0.0;
    std::uint64_t framesDrawn_ = 0;
    bool capturing_ = false;
    std::vector<std::uint8_t> pixels_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> sorted_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleEffect*> particleEffects_;
    std::vector<WorldText*> worldTexts_;
    FrameDraws frame_;
};

}  // namespace peekaboo
