/*
 * Builds three independent pieces on a canvas: a touch blocker, a frame-rate label and a toast.
 * The first two are handed back for the caller to drive, while the toast is left to the ToastView
 * attached to its layer.
 */
#include "game/screens/OverlayBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/ToastView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

Ref<SceneObject> OverlayBuilder::BuildBlocker(SceneObject& canvas) {
    // The clear colour keeps it unseen while it still takes touches, so activating this object
    // alone is enough to block input to what lies beneath.
    SceneObject& blocker = UiFactory::Backdrop(canvas, "Blocker", UiTheme::kClear).sceneObject();
    blocker.SetActive(false);
    return Ref<SceneObject>(&blocker);
}

Ref<UiText> OverlayBuilder::BuildFrameRate(SceneObject& canvas) {
    return Ref<UiText>(&UiFactory::Text(canvas, {.name = "FPS",
                                                 .anchor = UiTheme::kBottomLeft,
                                                 .position = {20.0f, 20.0f},
                                                 .size = {200.0f, 50.0f},
                                                 .fontSize = UiTheme::kTinyFont,
                                                 .alignment = TextAlignment::LowerLeft}));
}

void OverlayBuilder::BuildToast(SceneObject& canvas) {
    // ToastView sits on this layer and not on the box: the layer stays active while the box is
    // switched off, so the view does not go to sleep with the panel it controls.
    SceneObject& layer = UiFactory::Panel(canvas, "ToastLayer").sceneObject();
    SceneObject& back = UiFactory::Image(layer, {.name = "Toast",
                                                 .anchor = UiTheme::kBottom,
                                                 .position = {0.0f, 160.0f},
                                                 .size = {900.0f, 110.0f},
                                                 .color = UiTheme::kShade,
                                                 .raycastTarget = false})
                            .sceneObject();
    UiText& text = UiFactory::Text(
        back, {.name = "ToastText", .size = {860.0f, 100.0f}, .fontSize = UiTheme::kSmallFont});
    back.SetActive(false);
    ToastView& view = layer.AddComponent<ToastView>();
    view.panel = Ref<SceneObject>(&back);
    view.text = Ref<UiText>(&text);
}

}  // namespace peekaboo
