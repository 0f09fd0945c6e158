#include "engine/core/RunState.h"

#include <vector>

namespace peekaboo {

namespace {
// Made on first use, so registrations from other files' start-up code always find it.
std::vector<RunState::Reset>& Resets() {
    static std::vector<RunState::Reset> resets;
    return resets;
}
}  // namespace

bool RunState::Register(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void RunState::ResetAll() {
    for (Reset reset : Resets())
        reset();
}

}  // namespace peekaboo
