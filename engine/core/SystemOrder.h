#pragma once

namespace peekaboo {

// When each engine system runs within a frame phase, lowest first: the whole frame's order in one
// table. Systems with the same value run in the order the World made them. A system names its row
// from EngineSystem::Order(); a new system that must run before or after another gets a row here.
enum class SystemOrder : int {
    // BeginFrame: the outside services' notifications (ServiceDispatcher) reach the game first, so
    // a frame's code sees what the services said before it.
    ServiceNotifications = -100,
    // BeginFrame: the ad overlay (AdOverlay) shows or hides after the notifications that change it.
    AdOverlay = -90,
    // EarlyUpdate: collision sync and trigger events (PhysicsWorld) before the UI's pointer routing.
    Physics = -50,
    // Every system not named here: input sampling, tweens, audio, the services' local stand-ins.
    Default = 0,
    // EarlyUpdate: the UI's pointer routing (EventSystem).
    UiEvents = 0,
    // EarlyUpdate: the keyboard's push on the on-screen stick (KeyboardStick), after the UI's own
    // pointer routing, so held keys win over a drag in the same frame.
    KeyboardStick = 1,
    // PostUpdate: navigation agents (NavSystem) move after the tweens.
    Navigation = 10,
    // PostUpdate and Render: drawing (RenderSystem) last, after everything that moves things.
    Render = 100,
};

}  // namespace peekaboo
