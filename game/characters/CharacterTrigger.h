#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Marks a character's collider object; carries no behaviour of its own.
class CharacterTrigger : public Component {};

}  // namespace peekaboo
