/*
 * Creates, hidden, the objects that MomentView later animates: the stamp word, the win banner, a
 * pool of coin flyers and a pool of confetti pieces. The view reuses them and makes no new ones,
 * so their number, look and anchors are settled here, and its position sums rely on those anchors.
 * The layer itself is left active, so that the view's Update can run while its elements are
 * hidden. The confetti is made last, which puts it in front of the rest.
 */
#include "game/screens/MomentScreenBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/content/UiSprites.h"
#include "game/screens/MomentView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

Ref<MomentView> MomentScreenBuilder::Build(SceneObject& canvas) {
    using T = UiTheme;
    // Registered before the images below use the pill and the disc.
    UiSprites::Register();
    SceneObject& layer = UiFactory::Panel(canvas, "Moments").sceneObject();
    MomentView& view = layer.AddComponent<MomentView>();

    UiText& stamp = UiFactory::Text(layer, {.name = "moment.stamp",
                                            .position = {0.0f, 330.0f},
                                            .size = {1000.0f, 240.0f},
                                            .text = "CAUGHT!",
                                            .fontSize = 170.0f,
                                            .color = T::kSeekColor,
                                            .bold = true,
                                            .overView = true});
    // Stamp changes the word and its fill colour but not the outline, so this one has to go with
    // whatever colour is passed there.
    stamp.outlineColor = T::kText;
    stamp.outlineWidth = 10.0f;
    stamp.sceneObject().SetActive(false);
    view.stamp = Ref<UiText>(&stamp);

    // The win banner: a gold ribbon across the upper screen.
    SceneObject& banner = UiFactory::Image(layer, {.name = "WinBanner",
                                                   .position = {0.0f, 360.0f},
                                                   .size = {1000.0f, 230.0f},
                                                   .color = T::kGold,
                                                   .sprite = UiSprites::kPill,
                                                   .raycastTarget = false})
                              .sceneObject();
    UiText& bannerText = UiFactory::Text(banner, {.name = "moment.banner",
                                                  .size = {960.0f, 200.0f},
                                                  .text = "YOU SURVIVED!",
                                                  .fontSize = 118.0f,
                                                  .color = T::kText,
                                                  .bold = true,
                                                  .overView = true});
    // The words are a child of the ribbon, so one switch hides both and the pop scales them
    // together.
    banner.SetActive(false);
    view.banner = Ref<SceneObject>(&banner);
    view.bannerText = Ref<UiText>(&bannerText);

    // One flyer for each slot of the view's array; FlyCoins takes them in turn, so six pay-outs
    // can be in the air at once.
    for (int i = 0; i < MomentView::kFlyerCount; ++i) {
        SceneObject& flyer = UiFactory::Rect(layer, {.name = "CoinFlyer" + std::to_string(i),
                                                     .anchor = T::kBottomLeft,
                                                     .size = {220.0f, 90.0f}})
                                 .sceneObject();
        // A centred pivot makes the flyer swell and shrink about its middle as UpdateFlyers scales
        // it, not about a corner.
        flyer.GetComponent<UiRect>()->pivot = Vec2(0.5f);
        UiFactory::Image(flyer, {.name = "CoinFlyerIcon",
                                 .anchor = T::kLeft,
                                 .position = {10.0f, 0.0f},
                                 .size = {70.0f, 70.0f},
                                 .color = T::kGold,
                                 .sprite = UiSprites::kDisc,
                                 .raycastTarget = false});
        UiText& text = UiFactory::Text(flyer, {.name = "CoinFlyerText",
                                               .position = {40.0f, 0.0f},
                                               .size = {140.0f, 90.0f},
                                               .text = "+5",
                                               .fontSize = 72.0f,
                                               .color = T::kGold,
                                               .bold = true,
                                               .overView = true});
        flyer.SetActive(false);
        // Both parts go into the same slot, since FlyCoins gives up on a flyer that lacks either
        // one.
        view.flyers[static_cast<size_t>(i)].rect = Ref<UiRect>(flyer.GetComponent<UiRect>());
        view.flyers[static_cast<size_t>(i)].text = Ref<UiText>(&text);
    }

    const Color colours[] = {{1.0f, 0.3f, 0.4f, 1.0f},
                             {1.0f, 0.85f, 0.2f, 1.0f},
                             {0.25f, 0.7f, 1.0f, 1.0f},
                             {0.45f, 0.95f, 0.4f, 1.0f},
                             {0.85f, 0.5f, 1.0f, 1.0f}};
    // The colours repeat in turn: 60 pieces over 5 colours give 12 of each. The 5 in the index has
    // to match the length of the list above.
    for (int i = 0; i < MomentView::kConfettiCount; ++i) {
        // Anchored at the layer's bottom left, because StartConfetti picks positions as fractions
        // of the layer's size counted from that corner.
        UiImage& piece = UiFactory::Image(layer, {.name = "Confetti",
                                                  .anchor = T::kBottomLeft,
                                                  .size = {26.0f, 40.0f},
                                                  .color = colours[i % 5],
                                                  .raycastTarget = false});
        // The spin and the squeeze that turns a piece over both act about its middle.
        piece.rect()->pivot = Vec2(0.5f);
        piece.sceneObject().SetActive(false);
        view.confetti[static_cast<size_t>(i)].image = Ref<UiImage>(&piece);
    }
    return Ref<MomentView>(&view);
}

}  // namespace peekaboo
