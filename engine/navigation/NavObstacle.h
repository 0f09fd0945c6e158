#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// A body that is not a walker of its own (the player's character, moved by its capsule): while it
// is enabled, every NavAgent is kept `radius` from its centre (plus the agent's own radius). It
// cuts nothing out of the paths; walkers slide round it.
class NavObstacle : public Component {
  public:
    float radius = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    ~NavObstacle() override;

  private:
    friend class NavSystem;
    bool registered_ = false;
};

}  // namespace peekaboo
