#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace peekaboo {

class UiRect;

// Something drawn in a UiRect on the same object: the base of UiImage and UiText. A graphic with
// raycastTarget set catches pointers over its rectangle (also when fully transparent, so an
// invisible area can take touches) and blocks them from what lies beneath.
class UiGraphic : public Component {
  public:
    Color color = colors::kWhite;
    bool raycastTarget = true;

    UiRect* rect() const;
    // Alpha times every OpacityGroup's alpha on the way up.
    float FinalAlpha() const;
    // color with FinalAlpha as its alpha, as it is drawn.
    Color FinalColor() const;
};

}  // namespace peekaboo
