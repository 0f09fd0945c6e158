/*
 * Assembles the display of a running match as a tree under the canvas and wires its parts into
 * PlayView. Creation order doubles as layering: the drag area lies at the back, then come the top
 * readings, the countdown, the seeker signs and last the stick. The root sleeps from the start,
 * and the readings, countdown, signs and stick are also switched off one by one, so waking the
 * root does not by itself show them. The images between the drag area and the stick let touches
 * through, which keeps looking around possible across the whole display.
 */
#include "game/screens/PlayScreenBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/camera/DragEvent.h"
#include "game/content/UiSprites.h"
#include "game/screens/PlayView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

constexpr int kMarkCount = 6;
// Measured from centre to centre: slots 90 wide at this spacing leave 20 between neighbours.
constexpr float kMarkSpacing = 110.0f;

}  // namespace

// The caller gets the view, the drag area and the stick in the Screen; the readings, marks and
// seeker signs are reached through the view's own references.
PlayScreenBuilder::Screen PlayScreenBuilder::Build(SceneObject& canvas) {
    using T = UiTheme;
    UiSprites::Register();
    SceneObject& screen = UiFactory::Panel(canvas, "PlayView").sceneObject();
    // Built asleep: the view takes the marks' idle colour when it wakes.
    screen.SetActive(false);
    // Added while its object sleeps, so the view wakes only on the first activation, when the
    // references and the mark list filled in below are complete. Waking the screen earlier would
    // give it an empty list.
    PlayView& view = screen.AddComponent<PlayView>();
    Screen out;
    out.view = Ref<PlayView>(&view);

    // Behind everything else of the display: a drag anywhere but the stick turns the view.
    SceneObject& dragArea = UiFactory::Backdrop(screen, "DragArea", T::kClear).sceneObject();
    // Clear in colour, yet it has to stay a touch target: the drags that turn the view land here.
    out.dragArea = Ref<DragEvent>(&dragArea.AddComponent<DragEvent>());

    // The time and the marks share this group so that one switch hides them together; the seeker
    // signs and the stick lie outside it and are switched separately.
    SceneObject& top = UiFactory::Panel(screen, "PlayTop").sceneObject();
    view.topObject = Ref<SceneObject>(&top);
    // Nothing of the display but the stick catches touches: drags pass to the look area beneath.
    SceneObject& bar = UiFactory::Image(top, {.name = "TimeBar",
                                              .anchor = T::kTop,
                                              .position = {0.0f, -90.0f},
                                              .size = {760.0f, 56.0f},
                                              .color = T::kBarBack,
                                              .raycastTarget = false})
                           .sceneObject();
    UiImage& fill = UiFactory::Image(bar, {.name = "TimeFill",
                                           .anchor = T::kLeft,
                                           .size = {760.0f, 56.0f},
                                           .color = T::kText,
                                           .raycastTarget = false});
    // The fill has the same size as its bar and keeps it: a filled image is cut off by its fill
    // amount, here from side to side, so the time can run down without a resize.
    fill.type = UiImageType::Filled;
    fill.fillMethod = UiFillMethod::Horizontal;
    view.imageTimeProgress = Ref<UiImage>(&fill);
    // A dark pill behind the time and one behind the hearing mark: white and gold on a light sky
    // are hard to read otherwise.
    UiFactory::Image(top, {.name = "TimeBacking",
                           .anchor = T::kTop,
                           .position = {0.0f, -175.0f},
                           .size = {260.0f, 110.0f},
                           .color = T::kReadingBack,
                           .sprite = UiSprites::kPill,
                           .raycastTarget = false});
    // Shares the pill's anchor and position, so the two have to be moved together. It is made
    // after the pill and so is drawn over it.
    view.textTime = Ref<UiText>(&UiFactory::Text(top, {.name = "play.time",
                                                       .anchor = T::kTop,
                                                       .position = {0.0f, -175.0f},
                                                       .size = {400.0f, 100.0f},
                                                       .text = "0:00",
                                                       .fontSize = T::kLargeFont,
                                                       .bold = true,
                                                       .overView = true}));
    for (int i = 0; i < kMarkCount; ++i) {
        // Centres the row on the screen: with six marks the middle index is 2.5, so x runs -275,
        // -165, -55, 55, 165, 275. Another count stays centred without further change.
        const float x = (static_cast<float>(i) - (kMarkCount - 1) * 0.5f) * kMarkSpacing;
        // An empty holder, so that the mark and its NotNeeded cover are siblings and either can be
        // shown without the other.
        SceneObject& slot = UiFactory::Rect(top, {.name = "MarkSlot" + std::to_string(i),
                                                  .anchor = T::kTop,
                                                  .position = {x, -290.0f},
                                                  .size = {90.0f, 90.0f}})
                                .sceneObject();
        // A little hider's head: its colour says caught or free.
        UiImage& mark = UiFactory::Image(slot, {.name = "Mark",
                                                .size = {80.0f, 80.0f},
                                                .color = T::kMarkIdle,
                                                .sprite = UiSprites::kDisc,
                                                .raycastTarget = false});
        // One pass for each side, placing an eye at x = -15 and then at 15; being 24 wide, the
        // eyes keep 6 between them. The pupil is made after its eye so that it lies on top, and
        // sits 3 lower.
        for (float side : {-1.0f, 1.0f}) {
            UiFactory::Image(mark.sceneObject(), {.name = "MarkEye",
                                                  .position = {side * 15.0f, 8.0f},
                                                  .size = {24.0f, 28.0f},
                                                  .color = T::kText,
                                                  .sprite = UiSprites::kDisc,
                                                  .raycastTarget = false});
            UiFactory::Image(mark.sceneObject(), {.name = "MarkPupil",
                                                  .position = {side * 15.0f, 5.0f},
                                                  .size = {11.0f, 14.0f},
                                                  .color = T::kTextRim,
                                                  .sprite = UiSprites::kDisc,
                                                  .raycastTarget = false});
        }
        // The face parts hang under the mark, so they hide along with it, but have colours of
        // their own: recolouring the mark changes the head alone.
        UiFactory::Image(mark.sceneObject(), {.name = "MarkMouth",
                                              .position = {0.0f, -18.0f},
                                              .size = {22.0f, 8.0f},
                                              .color = T::kTextRim,
                                              .raycastTarget = false});
        // Made after the mark, so it lies over it, and at 90 against 80 it covers the whole head.
        UiImage& notNeeded = UiFactory::Image(
            slot,
            {.name = "NotNeeded", .size = {90.0f, 90.0f}, .color = T::kNotNeeded, .raycastTarget = false});
        notNeeded.sceneObject().SetActive(false);
        // Pushed from left to right, so index 0 is the leftmost mark and the list's order is the
        // order on screen.
        view.imagesCount.push_back(Ref<UiImage>(&mark));
    }
    top.SetActive(false);

    SceneObject& countdown = UiFactory::Panel(screen, "CountdownPanel").sceneObject();
    // In Seek mode the seeker waits with its eyes shut while the hiders run: the view dims.
    UiImage& dim = UiFactory::Backdrop(countdown, "CountdownDim", T::kCountdownDim);
    // The dim covers the full screen in front of the drag area, so if it caught touches the player
    // could not look around during the countdown.
    dim.raycastTarget = false;
    // Kept apart from the number, so the countdown can be shown with or without the dimming.
    view.countdownDim = Ref<SceneObject>(&dim.sceneObject());
    view.textCountdown = Ref<UiText>(&UiFactory::Text(countdown, {.name = "play.countdown",
                                                                  .position = {0.0f, 200.0f},
                                                                  .size = {500.0f, 400.0f},
                                                                  .text = "3",
                                                                  .fontSize = T::kHugeFont,
                                                                  .bold = true,
                                                                  .overView = true}));
    // The whole panel goes off, number and dim together; the dim's own switch is left on, so it
    // shows with the panel unless it is turned off separately.
    countdown.SetActive(false);

    UiImage& hear = UiFactory::Image(screen, {.name = "SeekerHear",
                                              .size = {120.0f, 120.0f},
                                              .color = T::kReadingBack,
                                              .sprite = UiSprites::kDisc,
                                              .raycastTarget = false});
    UiFactory::Text(hear.sceneObject(), {.name = "SeekerHearMark",
                                         .size = {110.0f, 110.0f},
                                         .text = "!",
                                         .fontSize = 100.0f,
                                         .color = T::kGold,
                                         .bold = true,
                                         .overView = true});
    hear.sceneObject().SetActive(false);
    // Taken from the disc, so moving or hiding this one rectangle takes the "!" along with it.
    view.rectTransformSeekerHear = Ref<UiRect>(hear.rect());
    // A child of the screen and not of the top group, so hiding the readings leaves the pointer
    // alone. It sits 90 units below the row of marks.
    UiImage& pointer = UiFactory::Image(screen, {.name = "SeekerPointer",
                                                 .anchor = T::kTop,
                                                 .position = {0.0f, -380.0f},
                                                 .size = {60.0f, 60.0f},
                                                 .color = T::kSeekColor,
                                                 .raycastTarget = false});
    pointer.sceneObject().SetActive(false);
    view.rectTransformSeekerPointer = Ref<UiRect>(pointer.rect());

    UiSprites::Register();
    // Low under the thumb, clear of the banner strip, so it hides as little of the view as it can.
    UiImage& stickBack = UiFactory::Image(screen, {.name = "Joystick",
                                                   .anchor = T::kBottom,
                                                   .position = {0.0f, 190.0f},
                                                   .size = {420.0f, 420.0f},
                                                   .color = T::kStickBack,
                                                   .sprite = UiSprites::kDisc});
    // The knob lets touches through to the base beneath it, which carries the stick, so a thumb
    // put down on the knob still lands on the base.
    UiImage& knob = UiFactory::Image(stickBack.sceneObject(), {.name = "JoystickKnob",
                                                               .size = {170.0f, 170.0f},
                                                               .color = Color(1.0f, 1.0f, 1.0f, 0.85f),
                                                               .sprite = UiSprites::kDisc,
                                                               .raycastTarget = false});
    VirtualJoystick& stick = stickBack.sceneObject().AddComponent<VirtualJoystick>();
    // The component sits on the base, so it has to be told which rectangle is its knob.
    stick.knob = Ref<UiRect>(knob.rect());
    stick.deadZone = 0.05f;
    view.joystick = Ref<VirtualJoystick>(&stick);
    // Up only while a match runs; the display shows it at the start and hides it at the end.
    stickBack.sceneObject().SetActive(false);
    // The caller and the view share one stick: hiding it through either reference hides it for
    // both.
    out.joystick = view.joystick;
    return out;
}

}  // namespace peekaboo
