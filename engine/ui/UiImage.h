#pragma once

#include <string>

#include "engine/ui/UiGraphic.h"

namespace peekaboo {

enum class UiImageType { Simple, Filled };
// Horizontal fills from the left (origin 0) or right (1); Vertical from the bottom (0) or top (1);
// Radial360 sweeps from the top (origin 0), right (1), bottom (2) or left (3).
enum class UiFillMethod { Horizontal, Vertical, Radial360 };

// A picture (a named sprite, or a plain colour when the name is empty) stretched over its rect.
// A Filled image shows only fillAmount of itself, for bars and radial timers; it still catches
// pointers over its whole rect.
class UiImage : public UiGraphic {
  public:
    std::string sprite;
    UiImageType type = UiImageType::Simple;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace peekaboo
