#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tween.h"

namespace peekaboo {

class UiRect;

// Slides a UI element between its resting position (where it was when this was made) and a second
// position. The returned tweens may be given an easing by the caller.
class RectTransformSnapPoint {
  public:
    // moveTo: (deltaX, deltaY) is the second position itself; otherwise an offset from the resting one.
    RectTransformSnapPoint(UiRect& rt, float deltaX, float deltaY, bool moveTo);

    Ref<UiRect> rectTransform;
    Vec2 initializedPosition{0.0f};
    Vec2 targetPosition{0.0f};

    Tween MoveToTargetPosition(float duration, bool resetAtStart);
    Tween MoveToInitializedPosition(float duration, bool resetAtStart);
    void ResetToInitializedPosition();
};

}  // namespace peekaboo
