/*
 * Builds the win screen as a tree of UI objects under the given canvas and wires it to a WinView,
 * which runs it afterwards. The view is added to the screen's root first, and the parts it must
 * change later (numbers, needle, meter, claimed text) are stored in its fields as they are made.
 * Fixed parts such as the title and the zone labels are created and not kept. The buttons call
 * back into the view. The tree is handed over inactive, so nothing shows until WinView::Open.
 */
#include "game/screens/WinScreenBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/SpinDialZones.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"
#include "game/screens/WinView.h"

namespace peekaboo {

namespace {

// The needle swings out to the x2 side, back through x3 and x4 deep into x5, and home, so the
// cycle repeats without a jump; the high zones are narrow and pass quickly.
AnimationCurve NeedleSwing() {
    // Keys read as time, value and two slopes. Scaled by the 90 degree swing over a 1.7 s cycle,
    // the needle reaches +90 at 0.425 s and -90 at 1.275 s. The slope of 4 at both ends matches,
    // so the speed as well as the angle carries over the loop point. The zero slopes at the turns
    // keep the curve from overshooting past 1 or -1.
    AnimationCurve curve;
    curve.AddKey(Keyframe{0.0f, 0.0f, 4.0f, 4.0f});
    curve.AddKey(Keyframe{0.25f, 1.0f, 0.0f, 0.0f});
    curve.AddKey(Keyframe{0.75f, -1.0f, 0.0f, 0.0f});
    curve.AddKey(Keyframe{1.0f, 0.0f, 4.0f, 4.0f});
    return curve;
}

// One line of the reward table: a label on the left, its number in gold on the right.
struct RewardLine {
    UiText* label;
    UiText* value;
};

// Both texts hang from the card's top edge at the same `y`, so a more negative `y` puts the line
// lower. The value starts at "0" and is overwritten by the view's tally. The label's font and the
// number's font are separate because the total line uses a larger number.
RewardLine AddRewardLine(SceneObject& card, const std::string& labelName, const std::string& label,
                         const std::string& valueName, float y, float height, float fontSize,
                         float valueFont) {
    UiText& labelText = UiFactory::Text(card, {.name = labelName,
                                               .anchor = UiTheme::kTop,
                                               .position = {-170.0f, y},
                                               .size = {420.0f, height},
                                               .text = label,
                                               .fontSize = fontSize});
    UiText& valueText = UiFactory::Text(card, {.name = valueName,
                                               .anchor = UiTheme::kTop,
                                               .position = {230.0f, y},
                                               .size = {260.0f, height},
                                               .text = "0",
                                               .fontSize = valueFont,
                                               .color = UiTheme::kGold});
    return RewardLine{&labelText, &valueText};
}

}  // namespace

Ref<WinView> WinScreenBuilder::Build(SceneObject& canvas) {
    using T = UiTheme;
    SceneObject& screen = UiFactory::Panel(canvas, "WinView").sceneObject();
    // Added before the rest of the tree because the code below fills its fields and passes it to
    // the buttons.
    WinView& view = screen.AddComponent<WinView>();
    UiFactory::Backdrop(screen, "WinShade", T::kShade);
    SceneObject& card =
        UiFactory::Image(
            screen,
            {.name = "WinCard", .position = {0.0f, 60.0f}, .size = {900.0f, 1300.0f}, .color = T::kCard})
            .sceneObject();
    UiFactory::Text(card, {.name = "WinTitle",
                           .anchor = T::kTop,
                           .position = {0.0f, -90.0f},
                           .size = {800.0f, 140.0f},
                           .text = "YOU WIN!",
                           .fontSize = T::kTitleFont,
                           .color = T::kGold,
                           .bold = true});

    // The one line whose label is kept as well as its number: WinView rewrites it as "Rescue n" or
    // "Caught n" depending on the mode. The other two labels stay fixed, so just their values are
    // stored.
    const RewardLine rescue = AddRewardLine(card, "win.rescue", "Rescue 0", "win.rescueReward", -250.0f,
                                            80.0f, T::kBodyFont, T::kBodyFont);
    view.textRescue = Ref<UiText>(rescue.label);
    view.textRescueReward = Ref<UiText>(rescue.value);
    view.textCollectedReward = Ref<UiText>(AddRewardLine(card, "WinCoinsLabel", "Coins", "win.collected",
                                                         -340.0f, 80.0f, T::kBodyFont, T::kBodyFont)
                                               .value);
    UiText* total =
        AddRewardLine(card, "WinTotalLabel", "Total", "win.total", -450.0f, 100.0f, 72.0f, T::kLargeFont)
            .value;
    // Set afterwards because AddRewardLine has no parameter for bold.
    total->bold = true;
    view.textTotalReward = Ref<UiText>(total);

    // The spin meter with its button: a dial with its four zones, the needle pivoting at its foot. A positive
    // angle leans the needle left, so x2 sits on the left and x5 far right.
    SceneObject& spin =
        UiFactory::Rect(card, {.name = "SpinMeter", .position = {0.0f, -100.0f}, .size = {800.0f, 420.0f}})
            .sceneObject();
    // Kept so the view can hide the dial, needle and ad button together with one SetActive once
    // the reward is claimed.
    view.spinObject = Ref<SceneObject>(&spin);
    struct Zone {
        const char* label;
        float degrees;  // middle of the zone
    };
    // These middles follow from the limits in WinView::MultiplierAt and the 90 degree swing: x2
    // covers 18 to 90, middle 54; x3 covers -41 to 18, middle -11.5; x4 covers -78 to -41, middle
    // -59.5; x5 covers -90 to -78, middle -84. A changed limit there needs new middles here, or
    // the labels drift off the zones that pay.
    const Zone zones[] = {{"x2", 54.0f}, {"x3", -11.5f}, {"x4", -59.5f}, {"x5", -84.0f}};
    // Shared by the dial, the labels, the needle and its hub; they line up because they are all
    // placed from this one point.
    const Vec2 foot(0.0f, -100.0f);
    SpinDialZones::Add(spin, foot, 185.0f, WinView::kNeedleSwingDegrees);
    for (const Zone& zone : zones) {
        const float a = zone.degrees * math::kDeg2Rad;
        // Zero degrees points straight up, hence sine for x and cosine for y, with x negated
        // because positive angles go left. For x2 at 54 degrees the offset is about (-202, 147),
        // which from the foot gives (-202, 47). The distance of 250 puts the label's centre 40
        // beyond the tip of the 210 long needle.
        UiFactory::Text(spin, {.name = std::string("SpinZone") + zone.label,
                               .position = foot + Vec2(-std::sin(a), std::cos(a)) * 250.0f,
                               .size = {140.0f, 70.0f},
                               .text = zone.label,
                               .fontSize = 52.0f,
                               .color = T::kGold});
    }
    UiImage& needle = UiFactory::Image(spin, {.name = "Needle",
                                              .position = foot,
                                              .size = {16.0f, 210.0f},
                                              .color = T::kText,
                                              .raycastTarget = false});
    // The pivot at the bottom middle makes the rotation turn the needle about its foot; about its
    // centre it would spin like a propeller.
    needle.rect()->pivot = Vec2(0.5f, 0.0f);
    view.rectTransformNeedle = Ref<UiRect>(needle.rect());
    // The view hands this curve to a new tween each time it opens, so the shape of the swing is
    // decided here and its width and duration by WinView's constants.
    view.animCurveNeedle = NeedleSwing();
    UiFactory::Image(spin, {.name = "NeedleHub",
                            .position = foot,
                            .size = {44.0f, 44.0f},
                            .color = T::kGold,
                            .raycastTarget = false});
    view.textMultiply = Ref<UiText>(&UiFactory::Text(spin, {.name = "win.multiply",
                                                            .position = {0.0f, -165.0f},
                                                            .size = {240.0f, 70.0f},
                                                            .text = "x2",
                                                            .fontSize = 60.0f,
                                                            .color = T::kGold,
                                                            .bold = true}));
    // In the meter's place once the spin is claimed.
    UiText& claimed = UiFactory::Text(card, {.name = "win.claimed",
                                             .position = {0.0f, -100.0f},
                                             .size = {800.0f, 200.0f},
                                             .text = "x2 CLAIMED!",
                                             .fontSize = T::kTitleFont,
                                             .color = T::kGold,
                                             .bold = true});
    claimed.sceneObject().SetActive(false);
    view.textClaimed = Ref<UiText>(&claimed);
    Ref<WinView> win(&view);
    // Lives under the meter, so it vanishes with it once the reward has been paid. The callback
    // holds its own copy of the Ref, since the local `win` ends with this function.
    UiFactory::Button(spin,
                      {.id = "win.spin",
                       .position = {0.0f, -260.0f},
                       .size = {600.0f, 120.0f},
                       .label = "CLAIM WITH AD",
                       .style = T::kAdButton,
                       .onClick = [win] { win->OnSpineClicked(); }},
                      view);
    UiFactory::Button(card,
                      {.id = "win.replay",
                       .anchor = T::kBottom,
                       .position = {-200.0f, 90.0f},
                       .size = {340.0f, 130.0f},
                       .label = "REPLAY",
                       .onClick = [win] { win->ReplayButtonClicked(); }},
                      view);
    UiFactory::Button(card,
                      {.id = "win.next",
                       .anchor = T::kBottom,
                       .position = {200.0f, 90.0f},
                       .size = {340.0f, 130.0f},
                       .label = "NEXT",
                       .style = T::kGoButton,
                       .onClick = [win] { win->NextButtonClicked(); }},
                      view);
    // Hidden last, after the whole tree is in place. The caller sets the rewards and then calls
    // Open.
    screen.SetActive(false);
    return win;
}

}  // namespace peekaboo
