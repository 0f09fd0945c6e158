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
    device_->RenderFrame(*this);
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
