#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class LoseView;
class SceneObject;

// The lose screen: speed boost and skip for an ad, or replay.
class LoseScreenBuilder {
  public:
    static Ref<LoseView> Build(SceneObject& canvas);
};

}  // namespace peekaboo
