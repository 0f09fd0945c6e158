#pragma once

#include "engine/core/Component.h"

namespace peekaboo {

// Keeps its rectangle filling the parent except for the strip along the bottom that a shown ad
// banner covers, so the screens built inside it (controls, toasts, cards) stay clear of the ad
// and every touch meant for them reaches them.
class BannerSafeArea : public Component {
  public:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

    // The bottom margin now kept, in the canvas's units.
    float inset() const { return inset_; }

  private:
    void Apply();

    float inset_ = -1.0f;
};

}  // namespace peekaboo
