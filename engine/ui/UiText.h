#pragma once

#include <string>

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
};

}  // namespace peekaboo
