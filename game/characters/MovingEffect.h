#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class ParticleEffect;

// The smoke puff of a hider that starts running.
class MovingEffect : public Component {
  public:
    Ref<ParticleEffect> particleSmoke;

    void OnStartMove();
};

}  // namespace peekaboo
