#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace peekaboo {

// Each tween's target is the component it writes, so the raw pointers below never outlive it.

Tween UiTweens::AnchorPos(UiRect& rect, const Vec2& to, float duration) {
    UiRect* r = &rect;
    return Tweens::To<Vec2>(
        rect, [r] { return r->anchoredPosition; }, [r](const Vec2& v) { r->anchoredPosition = v; }, to,
        duration);
}

Tween UiTweens::Fade(OpacityGroup& group, float to, float duration) {
    OpacityGroup* g = &group;
    return Tweens::To<float>(
        group, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, duration);
}

Tween UiTweens::FillAmount(UiImage& image, float to, float duration) {
    UiImage* i = &image;
    return Tweens::To<float>(
        image, [i] { return i->fillAmount(); }, [i](const float& f) { i->SetFillAmount(f); }, to, duration);
}

}  // namespace peekaboo
