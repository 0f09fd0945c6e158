#include "game/camera/StartFraming.h"

#include <algorithm>
#include <cmath>

namespace peekaboo {

StartFraming::Pose StartFraming::For(const Vec3& spawn, float arenaRadius, float fieldOfView, float aspect) {
    const float halfV = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    const float halfH = halfV * std::max(aspect, 0.1f);
    // Back far enough that most of the arena's width shows at the spawn's distance (the near side,
    // wider on the screen, may be cut), and never closer than the small arenas want.
    const float distance = std::max(20.0f, 0.85f * arenaRadius / halfH + 2.0f);
    // Tipped down a little more than the look along which the spawn lies, so the spawn rises from
    // the middle of the screen to the free band.
    const float raise = std::atan((kSpawnScreenHeight - 0.5f) * 2.0f * halfV) * math::kRad2Deg;
    const float along = kPitch - raise;
    const float a = along * math::kDeg2Rad;
    Pose pose;
    pose.position = spawn + Vec3(0.0f, std::sin(a) * distance, -std::cos(a) * distance);
    pose.rotation = math::Euler(kPitch, 0.0f, 0.0f);
    return pose;
}

}  // namespace peekaboo
