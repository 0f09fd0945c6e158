#include "game/characters/SpeedBooster.h"

#include "engine/tween/Tweens.h"
#include "game/characters/HiderPlayerController.h"
#include "game/characters/SeekerPlayerControler.h"

namespace peekaboo {

void SpeedBooster::SetTarget(SeekerPlayerControler& controller) {
    StartRoutine(BoostSpeed(Ref<SeekerPlayerControler>(controller), kBoostLength));
}

void SpeedBooster::SetTarget(HiderPlayerController& controller) {
    StartRoutine(BoostSpeed(Ref<HiderPlayerController>(controller), kBoostLength));
}

Routine SpeedBooster::BoostSpeed(Ref<SeekerPlayerControler> controller, float length) {
    return Boost(std::move(controller), length);
}

Routine SpeedBooster::BoostSpeed(Ref<HiderPlayerController> controller, float length) {
    return Boost(std::move(controller), length);
}

template <typename C>
Routine SpeedBooster::Boost(Ref<C> controller, float length) {
    if (!controller) co_return;
    const float original = controller->speedMultiplier;
    controller->SetSpeedMultiplier(original * boostValue);
    co_await WaitForSeconds(length - kEaseBackLength);
    // The level may have been cleared meanwhile; the boost then ends with its controller.
    if (!controller) co_return;
    // The tween is owned by the controller, so it dies silently with it.
    Tweens::Value(*controller, controller->speedMultiplier, original, kEaseBackLength,
                  [controller](float value) {
                      if (controller) controller->SetSpeedMultiplier(value);
                  });
}

}  // namespace peekaboo
