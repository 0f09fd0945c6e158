#pragma once

#include "engine/math/MathUtil.h"
#include "engine/tween/Tween.h"

namespace peekaboo {

class OpacityGroup;
class UiRect;
class UiImage;

// Tweens of UI fields, on the generic tween engine; each dies with the component it animates.
class UiTweens {
  public:
    static Tween AnchorPos(UiRect& rect, const Vec2& to, float duration);
    static Tween Fade(OpacityGroup& group, float to, float duration);
    static Tween FillAmount(UiImage& image, float to, float duration);
};

}  // namespace peekaboo
