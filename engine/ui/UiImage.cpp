/*
 * Keeps the fill fraction within the range that painting relies on.
 */
#include "engine/ui/UiImage.h"

#include "engine/math/MathUtil.h"

namespace peekaboo {

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

}  // namespace peekaboo
