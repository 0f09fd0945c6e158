#include "game/vision/FlatOnFloor.h"

#include "engine/core/Transform.h"

namespace peekaboo {

void FlatOnFloor::LateUpdate() {
    Transform& self = transform();
    const Transform* parent = self.parent();
    if (!parent) return;
    const Vec3 feet = parent->position();
    self.SetPosition(Vec3(feet.x, feet.y + height, feet.z));
    // The yaw only: the marking turns with the seeker, flat on the ground.
    self.SetRotation(math::YawRotation(parent->eulerAngles().y));
}

}  // namespace peekaboo
