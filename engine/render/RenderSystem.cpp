#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screenshot.h"
#include "engine/render/null/NullGraphicsDevice.h"

namespace peekaboo {

RenderSystem::RenderSystem() : device_(std::make_unique<NullGraphicsDevice>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    return World::Get().GetSystem<RenderSystem>();
}

void RenderSystem::SetDevice(std::unique_ptr<GraphicsDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullGraphicsDevice>();
}

void RenderSystem::PostUpdate() {
    const float dt = Time::deltaTime;
    for (ParticleEffect* effect : particleEffects_)
        effect->Simulate(dt);
}

void RenderSystem::Render() {
    // A run that waits for its screenshot draws nothing until just before it: nobody sees those
    // frames, and a software renderer spends most of such a run on them.
    if (!screenshotPath_.empty() && Time::unscaledTime + kScreenshotLeadSeconds < screenshotAt_) return;
    if (!device_->isNull()) {
        overlay_.Clear();
        if (overlayPainter) overlayPainter(overlay_);
    }
    capturing_ = !screenshotPath_.empty() && Time::unscaledTime + 1e-6 >= screenshotAt_;
    device_->RenderFrame(*this);
    ++framesDrawn_;
    if (capturing_) TakeScreenshot();
}

void RenderSystem::ScheduleScreenshot(std::string path, double seconds) {
    screenshotPath_ = std::move(path);
    screenshotAt_ = seconds;
}

void RenderSystem::TakeScreenshot() {
    capturing_ = false;
    int width = 0;
    int height = 0;
    if (device_->ReadScreenPixels(pixels_, width, height)) {
        Screenshot::WritePng(screenshotPath_, pixels_, width, height);
    } else {
        Log::Error("No screenshot: the {} graphics device has no pixels to read", device_->name());
    }
    screenshotPath_.clear();
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

std::span<Camera* const> RenderSystem::SortedCameras() {
    // Insertion sort: stable, in place and allocation-free for the handful of cameras there are.
    sorted_.clear();
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        auto at = sorted_.end();
        while (at != sorted_.begin() && (*(at - 1))->depth > c->depth)
            --at;
        sorted_.insert(at, c);
    }
    return sorted_;
}

}  // namespace peekaboo
