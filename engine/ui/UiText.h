#pragma once

#include <string>

#include "engine/math/MathUtil.h"
#include "engine/ui/UiGraphic.h"

namespace peekaboo {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line (or lines, split at '\n') of text laid out in its rect. fontSize is in canvas units.
// Texts catch no pointers unless raycastTarget is set.
class UiText : public UiGraphic {
  public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    // A rim drawn round every glyph (the text repeated under itself, shifted this far in canvas
    // units in eight directions), so a line reads over any background; none while its alpha is 0.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // A copy drawn under the text shifted down and right by this much; none while its alpha is 0.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{0.0f, 0.0f};
};

}  // namespace peekaboo
