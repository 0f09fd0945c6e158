/*
 * Builds a row of two gesture pictures on a tutorial page and keeps them moving. Add creates the
 * images and labels, then attaches the component and hands it the rects of the knob and the
 * finger. Update turns the unscaled clock into one shared phase and places both rects from it, so
 * no motion state is stored between frames and the two gestures stay in step.
 */
#include "game/screens/TutorialPictures.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/content/UiSprites.h"
#include "game/screens/UiFactory.h"

namespace peekaboo {

namespace {
// One row between the page's text and its button, on the 920-wide card: each picture with its word
// beside it.
constexpr float kRowY = -165.0f;
// Centres along the row, chosen with the widths used in Add so that nothing overlaps: ring -380 to
// -260, MOVE -255 to -85, drag area 0 to 220, LOOK 245 to 415. The card ends at 460.
constexpr float kStickX = -320.0f;
constexpr float kStickLabelX = -170.0f;
constexpr float kDragX = 110.0f;
constexpr float kDragLabelX = 330.0f;
constexpr float kTwoPi = 2.0f * math::kPi;
}  // namespace

Ref<TutorialPictures> TutorialPictures::Add(SceneObject& page, const Vec4& accent) {
    using T = UiTheme;
    // Comes before the images that refer to kDisc by name.
    UiSprites::Register();
    SceneObject& pictures = UiFactory::Panel(page, "TutorialPictures").sceneObject();

    // The joystick: its ring, and the knob that goes round inside it.
    SceneObject& ring = UiFactory::Image(pictures, {.name = "PictureStick",
                                                    .position = {kStickX, kRowY},
                                                    .size = {120.0f, 120.0f},
                                                    .color = T::kCardInset,
                                                    .sprite = UiSprites::kDisc,
                                                    .raycastTarget = false})
                            .sceneObject();
    // A child of the ring, so its position counts from the ring's centre. With a radius of 25 and
    // a reach of 32 it extends to 57, just inside the ring's 60.
    UiImage& knob = UiFactory::Image(ring, {.name = "PictureKnob",
                                            .size = {50.0f, 50.0f},
                                            .color = T::kText,
                                            .sprite = UiSprites::kDisc,
                                            .raycastTarget = false});
    UiFactory::Text(pictures, {.name = "PictureStickLabel",
                               .position = {kStickLabelX, kRowY},
                               .size = {170.0f, 50.0f},
                               .text = "MOVE",
                               .fontSize = 36.0f,
                               .color = accent,
                               .bold = true});

    // The drag: a trail of fading dots behind a fingertip sliding from side to side.
    SceneObject& drag =
        UiFactory::Rect(pictures,
                        {.name = "PictureDrag", .position = {kDragX, kRowY}, .size = {220.0f, 120.0f}})
            .sceneObject();
    UiImage& finger = UiFactory::Image(drag, {.name = "PictureFinger",
                                              .size = {56.0f, 56.0f},
                                              .color = accent,
                                              .sprite = UiSprites::kDisc,
                                              .raycastTarget = false});
    // The dots are children of the finger, so Update moves the whole trail by moving one rect.
    // Each further dot is fainter, smaller and farther left: alpha 0.45, 0.30, 0.15, size 35, 28,
    // 21, offset -26, -52, -78.
    for (int i = 1; i <= 3; ++i) {
        Color dot = accent;
        dot.a = 0.6f - 0.15f * static_cast<float>(i);
        UiFactory::Image(finger.sceneObject(), {.name = "PictureTrail" + std::to_string(i),
                                                .position = {-26.0f * static_cast<float>(i), 0.0f},
                                                .size = Vec2(42.0f - 7.0f * static_cast<float>(i)),
                                                .color = dot,
                                                .sprite = UiSprites::kDisc,
                                                .raycastTarget = false});
    }
    UiFactory::Text(pictures, {.name = "PictureDragLabel",
                               .position = {kDragLabelX, kRowY},
                               .size = {170.0f, 50.0f},
                               .text = "LOOK",
                               .fontSize = 36.0f,
                               .color = accent,
                               .bold = true});

    TutorialPictures& motion = pictures.AddComponent<TutorialPictures>();
    motion.knob = Ref<UiRect>(knob.rect());
    motion.finger = Ref<UiRect>(finger.rect());
    return Ref<TutorialPictures>(&motion);
}

void TutorialPictures::Update() {
    // Real time: the page shows while the match waits for the player.
    const float phase = static_cast<float>(std::fmod(Time::unscaledTime / kCycleSeconds, 1.0)) * kTwoPi;
    // The phase runs from zero to a full turn: 0.4 s into the 1.6 s cycle it is a quarter turn,
    // which puts the knob at (0, 32), straight above the centre.
    if (knob) knob->anchoredPosition = Vec2{std::cos(phase), std::sin(phase)} * kKnobReach;
    // kDragReach is the whole width of the slide, hence the half: the finger goes 75 units to
    // either side.
    if (finger) finger->anchoredPosition = Vec2{std::sin(phase) * kDragReach * 0.5f, 0.0f};
}

}  // namespace peekaboo
