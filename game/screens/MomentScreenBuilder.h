#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class MomentView;
class SceneObject;

// The layer of a match's big moments (stamp words, flying coins, the win banner and confetti),
// over the running display and under the screens that follow a match.
class MomentScreenBuilder {
  public:
    static Ref<MomentView> Build(SceneObject& canvas);
};

}  // namespace peekaboo
