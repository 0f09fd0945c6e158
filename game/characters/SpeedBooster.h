#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace peekaboo {

class HiderPlayerController;
class SeekerPlayerControler;

// The boosted replay: raises the player's speed factor for a while, then eases it back.
class SpeedBooster : public Component {
  public:
    static constexpr float kBoostLength = 10.0f;
    static constexpr float kEaseBackLength = 2.0f;

    float boostValue = 1.5f;

    void SetTarget(SeekerPlayerControler& controller);
    void SetTarget(HiderPlayerController& controller);
    Routine BoostSpeed(Ref<SeekerPlayerControler> controller, float length);
    Routine BoostSpeed(Ref<HiderPlayerController> controller, float length);

  private:
    template <typename C>
    Routine Boost(Ref<C> controller, float length);
};

}  // namespace peekaboo
