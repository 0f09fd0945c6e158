/*
 * Lays out the lose screen once under the canvas and returns its LoseView with the title and hint
 * filled in. The view sits on the root panel, so its Open and Close show and hide the shade, card
 * and buttons together. A press goes to the view's handler, which runs the matching slot if it is
 * set and then closes the screen; the caller fills those slots through the returned reference.
 */
#include "game/screens/LoseScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/LoseView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

Ref<LoseView> LoseScreenBuilder::Build(SceneObject& canvas) {
    using T = UiTheme;
    SceneObject& screen = UiFactory::Panel(canvas, "LoseView").sceneObject();
    LoseView& view = screen.AddComponent<LoseView>();
    UiFactory::Backdrop(screen, "LoseShade", T::kShade);
    SceneObject& card =
        UiFactory::Image(
            screen,
            {.name = "LoseCard", .position = {0.0f, 60.0f}, .size = {900.0f, 880.0f}, .color = T::kCard})
            .sceneObject();
    // SetTimeUp rewrites the title through this reference, and the wording stays until the next
    // call, so it has to be set for each loss.
    view.textTitle = Ref<UiText>(&UiFactory::Text(card, {.name = "LoseTitle",
                                                         .anchor = T::kTop,
                                                         .position = {0.0f, -80.0f},
                                                         .size = {800.0f, 140.0f},
                                                         .text = LoseView::kCaughtTitle,
                                                         .fontSize = T::kTitleFont,
                                                         .color = T::kSeekColor,
                                                         .bold = true}));
    view.objectModeHide = Ref<SceneObject>(&UiFactory::Text(card, {.name = "LoseHint",
                                                                   .anchor = T::kTop,
                                                                   .position = {0.0f, -185.0f},
                                                                   .size = {800.0f, 80.0f},
                                                                   .text = "Try again?"})
                                                .sceneObject());
    // The click handlers outlive this function, so they capture this Ref by value and not the
    // local reference.
    Ref<LoseView> lose(&view);
    // The three buttons step down by 175 units, at 55, -120 and -295; being 150 high, they keep 25
    // between them.
    UiFactory::Button(card,
                      {.id = "lose.boost",
                       .position = {0.0f, 55.0f},
                       .size = {640.0f, 150.0f},
                       .label = "SPEED BOOST (AD)",
                       .style = T::kAdButton,
                       .onClick = [lose] { lose->BoostButtonClicked(); }},
                      view);
    UiFactory::Button(card,
                      {.id = "lose.skip",
                       .position = {0.0f, -120.0f},
                       .size = {640.0f, 150.0f},
                       .label = "SKIP LEVEL (AD)",
                       .style = T::kAdButton,
                       .onClick = [lose] { lose->SkipButtonClicked(); }},
                      view);
    UiFactory::Button(card,
                      {.id = "lose.replay",
                       .position = {0.0f, -295.0f},
                       .size = {640.0f, 150.0f},
                       .label = "REPLAY",
                       .style = T::kGoButton,
                       .onClick = [lose] { lose->ReplayButtonClicked(); }},
                      view);
    // Switched off last, with the whole card in place; Open wakes it.
    screen.SetActive(false);
    return lose;
}

}  // namespace peekaboo
