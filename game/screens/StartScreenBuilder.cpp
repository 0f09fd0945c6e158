/*
 * Assembles the start screen under the canvas and returns its StartView with the shop button. An
 * outer panel carries the view, and one group inside it holds everything drawn, so hiding the
 * group hides the screen. The view gets references to the group and to the level and coin texts,
 * which it rewrites later; the strings set here are only placeholders.
 */
#include "game/screens/StartScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/StartView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

// The handlers are copied out of `buttons`, so that struct may go once this returns. `owner` has
// to live on, since a click does nothing after it is gone.
StartScreenBuilder::Screen StartScreenBuilder::Build(SceneObject& canvas, const Buttons& buttons,
                                                     const Object& owner) {
    using T = UiTheme;
    SceneObject& screen = UiFactory::Panel(canvas, "StartView").sceneObject();
    // The view sits on the outer panel, not on the group it hides, so StartView::Close leaves the
    // view's own object active and Open can bring the group back.
    StartView& view = screen.AddComponent<StartView>();

    // The group takes every touch while it is up, so no drag reaches the camera before the match.
    SceneObject& group = UiFactory::Backdrop(screen, "StartGroup", T::kClear).sceneObject();
    view.inactiveOnPlayGame = Ref<SceneObject>(&group);
    // At size 120 the overView outline comes to a rim of 6 units and a shadow offset of 7.2.
    view.textLevel = Ref<UiText>(&UiFactory::Text(group, {.name = "start.level",
                                                          .anchor = T::kTop,
                                                          .position = {0.0f, -260.0f},
                                                          .size = {900.0f, 150.0f},
                                                          .text = "LEVEL 1",
                                                          .fontSize = 120.0f,
                                                          .bold = true,
                                                          .overView = true}));
    // Its bottom edge clear of the mode buttons' top (380 + 220); light with a dark rim, so it reads
    // over floor and wall alike.
    UiFactory::Text(group, {.name = "StartHint",
                            .anchor = T::kBottom,
                            .position = {0.0f, 640.0f},
                            .size = {900.0f, 90.0f},
                            .text = "Who will you be?",
                            .fontSize = 64.0f,
                            .color = T::kText,
                            .bold = true,
                            .overView = true});

    // The anchor is also the pivot, so the box's top right corner lies 40 units in and 60 down
    // from the group's.
    SceneObject& coinBox = UiFactory::Image(group, {.name = "CoinBox",
                                                    .anchor = T::kTopRight,
                                                    .position = {-40.0f, -60.0f},
                                                    .size = {300.0f, 100.0f},
                                                    .color = T::kCard})
                               .sceneObject();
    // The icon covers 20 to 84 of the box's 300 units. The balance, 190 wide and centred 45 right
    // of the middle, covers 100 to 290, which leaves 16 between them.
    UiFactory::Image(coinBox, {.name = "CoinIcon",
                               .anchor = T::kLeft,
                               .position = {20.0f, 0.0f},
                               .size = {64.0f, 64.0f},
                               .color = T::kGold});
    // Right of the icon (which ends 84 px from the box's left edge).
    view.textCoin = Ref<UiText>(&UiFactory::Text(coinBox, {.name = "start.coin",
                                                           .position = {45.0f, 0.0f},
                                                           .size = {190.0f, 90.0f},
                                                           .text = "0",
                                                           .fontSize = 60.0f,
                                                           .color = T::kGold}));

    // Pivoted at its bottom centre, the button spans -470 to -30 across and its twin 30 to 470: a
    // gap of 60 between them and 70 to each side of the 1080 canvas.
    UiFactory::Button(group,
                      {.id = "hide",
                       .anchor = T::kBottom,
                       .position = {-250.0f, 380.0f},
                       .size = {440.0f, 220.0f},
                       .label = "HIDE",
                       .style = T::kHideButton,
                       .onClick = buttons.onHide},
                      owner);
    UiFactory::Button(group,
                      {.id = "seek",
                       .anchor = T::kBottom,
                       .position = {250.0f, 380.0f},
                       .size = {440.0f, 220.0f},
                       .label = "SEEK",
                       .style = T::kSeekButton,
                       .onClick = buttons.onSeek},
                      owner);
    // Kept in a variable because the caller gets this button's object back. It reaches down to
    // -160, 20 units above the settings button.
    UiButton& shop = UiFactory::Button(group,
                                       {.id = "shop",
                                        .anchor = T::kTopLeft,
                                        .position = {40.0f, -60.0f},
                                        .size = {220.0f, 100.0f},
                                        .label = "SHOP",
                                        .onClick = buttons.onShop},
                                       owner);
    UiFactory::Button(group,
                      {.id = "settings",
                       .anchor = T::kTopLeft,
                       .position = {40.0f, -180.0f},
                       .size = {220.0f, 100.0f},
                       .label = "SETTINGS",
                       .onClick = buttons.onSettings},
                      owner);

    return Screen{Ref<StartView>(&view), Ref<SceneObject>(&shop.sceneObject())};
}

}  // namespace peekaboo
