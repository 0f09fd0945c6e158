/*
 * Records two positions for one element when constructed and makes tweens between them; moving the
 * element later changes neither.
 */
#include "game/screens/RectTransformSnapPoint.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace peekaboo {

RectTransformSnapPoint::RectTransformSnapPoint(UiRect& rt, float deltaX, float deltaY, bool moveTo)
    : rectTransform(&rt), initializedPosition(rt.anchoredPosition) {
    const Vec2 delta(deltaX, deltaY);
    // From a rest at (0, 50), a delta of (0, 300) gives (0, 350) as an offset, but (0, 300) when
    // moveTo is set.
    targetPosition = moveTo ? delta : initializedPosition + delta;
}

Tween RectTransformSnapPoint::MoveToTargetPosition(float duration, bool resetAtStart) {
    if (!rectTransform) return Tween();
    if (resetAtStart) rectTransform->anchoredPosition = initializedPosition;
    return UiTweens::AnchorPos(*rectTransform, targetPosition, duration);
}

Tween RectTransformSnapPoint::MoveToInitializedPosition(float duration, bool resetAtStart) {
    if (!rectTransform) return Tween();
    // Jumping to the far end first makes the slide cover the whole distance; without the reset it
    // starts wherever the element is now.
    if (resetAtStart) rectTransform->anchoredPosition = targetPosition;
    return UiTweens::AnchorPos(*rectTransform, initializedPosition, duration);
}

void RectTransformSnapPoint::ResetToInitializedPosition() {
    if (rectTransform) rectTransform->anchoredPosition = initializedPosition;
}

}  // namespace peekaboo
