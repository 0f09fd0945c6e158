/*
 * Lays the dial out as a row of separate discs along an arc, asking WinView for the multiplier at
 * each bead's angle, so the bands follow the zones WinView reports.
 */
#include "game/screens/SpinDialZones.h"

#include <cmath>
#include <string>

#include "game/content/UiSprites.h"
#include "game/screens/UiFactory.h"
#include "game/screens/WinView.h"

namespace peekaboo {

Color SpinDialZones::ZoneColor(int multiplier) {
    switch (multiplier) {
        case 2:
            return {0.35f, 0.82f, 0.4f, 1.0f};
        case 3:
            return {1.0f, 0.84f, 0.2f, 1.0f};
        case 4:
            return {1.0f, 0.55f, 0.15f, 1.0f};
        // Red serves x5 and also every value not listed above.
        default:
            return {0.95f, 0.3f, 0.3f, 1.0f};
    }
}

void SpinDialZones::Add(SceneObject& spin, Vec2 foot, float radius, float swingDegrees) {
    UiSprites::Register();
    for (int i = 0; i < kBeads; ++i) {
        // Runs from +swing to -swing with both ends included: at a swing of 80, bead 0 is at 80,
        // bead 20 at 0 and bead 40 at -80, 4 degrees apart. Zero points straight up from the foot
        // and positive angles lean left.
        const float degrees = swingDegrees - 2.0f * swingDegrees * static_cast<float>(i) / (kBeads - 1);
        const float a = degrees * math::kDeg2Rad;
        UiFactory::Image(spin, {.name = "SpinBead" + std::to_string(i),
                                .position = foot + Vec2(-std::sin(a), std::cos(a)) * radius,
                                .size = Vec2(kBeadSize),
                                .color = ZoneColor(WinView::MultiplierAt(degrees)),
                                .sprite = UiSprites::kDisc,
                                .raycastTarget = false});
    }
}

}  // namespace peekaboo
