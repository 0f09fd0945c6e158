#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// A marker a level may carry; it acts on nothing.
class RescueHider : public Component {};

}  // namespace peekaboo
