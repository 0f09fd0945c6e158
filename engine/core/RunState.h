#pragma once

namespace peekaboo {

// The state a run keeps outside the World: statics of the engine and the game (the clock, the
// current profile, one-time notifications, the ad manager's callback slots, the remote values...).
// Each owner registers how to reset its own state, beside that state; a new Engine runs every
// reset before anything else, so each run, and each test, starts from the same clean slate.
// docs/architecture.md lists what is registered.
class RunState {
  public:
    using Reset = void (*)();

    // Adds a reset; returns true so that a namespace-scope constant can register at start-up:
    //   [[maybe_unused]] const bool registered = RunState::Register([] { ... });
    static bool Register(Reset reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
};

}  // namespace peekaboo
