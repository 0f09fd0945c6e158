#pragma once

#include <string_view>
#include <vector>

namespace peekaboo {

// The state a run keeps outside the World: statics of the engine and the game (the clock, the
// current profile, one-time notifications, the ad manager's callback slots, the remote values...).
// Each owner registers how to reset its state in the header that declares that state, with an
// inline constant right after it:
//
//   inline const RunState::Entry kFooRunState{"Foo::bar", [] { Foo::bar = {}; }};
//
// Every file that uses the state includes that header, so wherever the state is linked in, so is
// its reset: there is no object file of its own for the linker to drop from a static library. A new
// Engine runs every reset before anything else, so each run, and each test, starts from the same
// clean slate. docs/architecture.md lists what is registered.
class RunState {
  public:
    using Reset = void (*)();

    struct Entry {
        Entry(std::string_view name, Reset reset) { Register(name, reset); }
    };

    // Adds a reset under a name; a name registered already keeps its first reset.
    static void Register(std::string_view name, Reset reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
    // The names registered, in registration order.
    static std::vector<std::string_view> Names();
};

}  // namespace peekaboo
