/*
 * Finds the UiRect on the graphic's own object and works out its colour after group fading, afresh
 * on each call.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

UiRect* UiGraphic::rect() const {
    return GetComponent<UiRect>();
}

float UiGraphic::FinalAlpha() const {
    return color.a * OpacityGroup::Resolve(sceneObject()).alpha;
}

Color UiGraphic::FinalColor() const {
    Color c = color;
    c.a = FinalAlpha();
    return c;
}

}  // namespace peekaboo
