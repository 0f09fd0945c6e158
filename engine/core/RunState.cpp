#include "engine/core/RunState.h"

#include <algorithm>

namespace peekaboo {

namespace {
struct Registered {
    std::string_view name;
    RunState::Reset reset;
};
// Made on first use, so registrations from other files' start-up code always find it.
std::vector<Registered>& Resets() {
    static std::vector<Registered> resets;
    return resets;
}
}  // namespace

void RunState::Register(std::string_view name, Reset reset) {
    auto& resets = Resets();
    if (std::any_of(resets.begin(), resets.end(), [&](const Registered& r) { return r.name == name; }))
        return;
    resets.push_back({name, reset});
}

void RunState::ResetAll() {
    for (const Registered& r : Resets())
        r.reset();
}

std::vector<std::string_view> RunState::Names() {
    std::vector<std::string_view> names;
    for (const Registered& r : Resets())
        names.push_back(r.name);
    return names;
}

}  // namespace peekaboo
