#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class RateView;
class SceneObject;

// The rating prompt: a card with five star buttons, the rate button and a close cross. Built closed.
class RateScreenBuilder {
  public:
    static Ref<RateView> Build(SceneObject& canvas);
};

}  // namespace peekaboo
