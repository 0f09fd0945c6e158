/*
 * Fits the component's rectangle above the shown ad banner, reading the banner's height on waking
 * and again each frame, so it follows a banner that comes or goes.
 */
#include "game/screens/BannerSafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "services/AdOverlay.h"

namespace peekaboo {

void BannerSafeArea::Apply() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    const Canvas* canvas = rect->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Divided by the scale to get canvas units: 150 at scale 1.5 gives 100.
    const float inset = scale > 0.0f ? AdOverlay::CurrentBottomInset() / scale : 0.0f;
    if (inset == inset_) return;
    inset_ = inset;
    rect->anchorMin = Vec2(0.0f);
    rect->anchorMax = Vec2(1.0f);
    rect->pivot = Vec2(0.5f, 0.0f);
    rect->anchoredPosition = Vec2(0.0f, inset);
    rect->sizeDelta = Vec2(0.0f, -inset);
}

}  // namespace peekaboo
