#include "engine/render/gles/GameWindow.h"

#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles/GlesDevice.h"

namespace peekaboo {

bool GameWindow::Attach(Engine& engine, const WindowConfig& config) {
    auto device = GlesDevice::Create(Window::Open(config));
    if (!device) return false;
    RenderSystem::Get().SetDevice(std::move(device));
    // The window is found through the device each frame rather than held here, so nothing points
    // at it once the world (and with it the device) is gone.
    auto previous = std::move(engine.beforeFrame);
    engine.beforeFrame = [&engine, previous = std::move(previous)] {
        if (World* world = World::Current()) {
            if (auto* render = world->FindSystem<RenderSystem>()) {
                if (auto* gles = dynamic_cast<GlesDevice*>(&render->device()))
                    gles->window().PumpEvents(engine);
            }
        }
        if (previous) previous();
    };
    return true;
}

}  // namespace peekaboo
