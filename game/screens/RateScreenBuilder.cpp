/*
 * Assembles the rating prompt under the canvas and wires it to its RateView. The shade goes in
 * first and the card over it; texts, stars and buttons are children of the card, so they travel
 * with it when it slides. Taps reach the view through handlers that hold a Ref to it, and the view
 * in turn holds the card, the opacity group and the gold stars that it animates or switches. The
 * screen sleeps until RateView::Open wakes it.
 */
#include "game/screens/RateScreenBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/content/UiSprites.h"
#include "game/screens/RateView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

constexpr float kStarSize = 150.0f;
constexpr float kStarSpacing = 160.0f;

}  // namespace

Ref<RateView> RateScreenBuilder::Build(SceneObject& canvas) {
    using T = UiTheme;
    // The stars below are drawn with a sprite from this set, so it is registered first.
    UiSprites::Register();
    SceneObject& screen = UiFactory::Panel(canvas, "RateView").sceneObject();
    // Built asleep: the slide's resting place is taken when it first opens.
    screen.SetActive(false);
    RateView& view = screen.AddComponent<RateView>();
    Ref<RateView> rate(&view);
    // Sits on the screen rather than the card, so one alpha fades shade and card together and one
    // flag turns off all the buttons.
    view.canvasGroup = Ref<OpacityGroup>(&screen.AddComponent<OpacityGroup>());

    UiFactory::Backdrop(screen, "RateShade", T::kShade);
    UiImage& card =
        UiFactory::Image(screen, {.name = "RateCard", .size = {880.0f, 900.0f}, .color = T::kCard});
    // RateView::Awake reads this rect's position as the resting place, so it must be set before
    // the screen first wakes.
    view.main = Ref<UiRect>(card.rect());
    SceneObject& main = card.sceneObject();
    UiFactory::Text(main, {.name = "RateTitle",
                           .anchor = T::kTop,
                           .position = {0.0f, -130.0f},
                           .size = {800.0f, 120.0f},
                           .text = "Enjoying the game?",
                           .fontSize = 76.0f,
                           .color = T::kGold,
                           .bold = true});
    UiFactory::Text(main, {.name = "RateText",
                           .anchor = T::kTop,
                           .position = {0.0f, -250.0f},
                           .size = {800.0f, 90.0f},
                           .text = "Tap the stars to rate it",
                           .fontSize = T::kBodyFont,
                           .color = T::kDimText});

    for (int i = 0; i < RateView::kStarCount; ++i) {
        // Counted from one because SelectStar takes a number of stars, not an index: the button at
        // i = 2 passes 3.
        const int stars = i + 1;
        // Centres the row on the card: i - 2 times 160 gives -320, -160, 0, 160 and 320. Stars 150
        // wide leave gaps of 10.
        const float x = (static_cast<float>(i) - (RateView::kStarCount - 1) * 0.5f) * kStarSpacing;
        UiButton& star = UiFactory::Button(main,
                                           {.id = "rate.star" + std::to_string(stars),
                                            .position = {x, 20.0f},
                                            .size = {kStarSize, kStarSize},
                                            .style = {T::kStarEmpty},
                                            .sprite = UiSprites::kStar,
                                            .onClick = [rate, stars] { rate->SelectStar(stars); }},
                                           view);
        // Lies exactly over the empty star and ignores touches, so a tap still lands on the button
        // beneath. Switching this object on or off is what fills or empties the star.
        UiImage& gold = UiFactory::Image(star.sceneObject(), {.name = "Gold",
                                                              .size = {kStarSize, kStarSize},
                                                              .color = T::kGold,
                                                              .sprite = UiSprites::kStar,
                                                              .raycastTarget = false});
        // The order matters: UpdateStars lights entries by index, so they must run from left to
        // right.
        view.imagesStarGold.push_back(Ref<UiImage>(&gold));
    }

    UiFactory::Button(main,
                      {.id = "rate.submit",
                       .anchor = T::kBottom,
                       .position = {0.0f, 130.0f},
                       .size = {520.0f, 150.0f},
                       .label = "RATE",
                       .style = T::kGoButton,
                       .onClick = [rate] { rate->Submit(); }},
                      view);
    UiFactory::Button(main,
                      {.id = "rate.close",
                       .anchor = T::kTopRight,
                       .position = {-20.0f, -20.0f},
                       .size = {100.0f, 100.0f},
                       .label = "X",
                       .style = T::kQuietButton,
                       .onClick = [rate] { rate->Close(); }},
                      view);
    return rate;
}

}  // namespace peekaboo
