#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class SceneObject;
class WinView;

// The win screen: the reward lines, the spin meter with its button, replay and next.
class WinScreenBuilder {
  public:
    static Ref<WinView> Build(SceneObject& canvas);
};

}  // namespace peekaboo
