/*
 * Advances a yaw angle by the frame's time, wraps it within one turn and overwrites the object's
 * local rotation with it.
 */
#include "game/screens/Turntable.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

void Turntable::Update() {
    yaw = std::fmod(yaw + degreesPerSecond * Time::deltaTime, 360.0f);
    transform().SetLocalRotation(math::YawRotation(yaw));
}

}  // namespace peekaboo
