/*
 * Opens the window and creates its device before it touches the engine, so a failure at either
 * step returns false and leaves the engine as it was.
 */
#include "engine/loop/GameWindow.h"

#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles/GlesDevice.h"

namespace peekaboo {

bool GameWindow::Attach(Engine& engine, const WindowConfig& config) {
    std::shared_ptr<Window> window = Window::Open(config);
    if (!window) return false;
    auto device = GlesDevice::Create(window);
    if (!device) return false;
    engine.AttachWindow(std::move(window));
    RenderSystem::Get().SetDevice(std::move(device));
    return true;
}

}  // namespace peekaboo
