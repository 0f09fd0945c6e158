/*
 * Builds the start, play, win, lose and tutorial screens in code, along with the touch blocker,
 * the frame rate text and the toast. Each screen method follows one path: make a panel under the
 * canvas, add its view component, create the widgets, store Refs to them in the view, and hand
 * back what the caller needs. Order of creation matters, because later siblings lie over earlier
 * ones and some views find children by position. Parts that belong to a later moment are switched
 * off here and left for their view or the caller to show. Button handlers either come from the
 * caller or call the view through a Ref.
 */
#include "game/screens/ScreenLayout.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/camera/DragEvent.h"
#include "game/content/UiSprites.h"
#include "game/screens/LoseView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/screens/ToastView.h"
#include "game/screens/TutorialView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/WinView.h"

namespace peekaboo {

namespace {

// Anchor points of a parent rectangle.
const Vec2 kCenter{0.5f, 0.5f};
// An element's own matching edge or corner sits at its position, and y grows upward. CoinBox at
// the top right with (-40, -60) therefore keeps 40 clear on its right and 60 above it.
const Vec2 kTop{0.5f, 1.0f};
const Vec2 kBottom{0.5f, 0.0f};
const Vec2 kTopLeft{0.0f, 1.0f};
const Vec2 kTopRight{1.0f, 1.0f};

// Fully transparent, for images that must catch touches without being seen.
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
const Color kShade{0.05f, 0.05f, 0.12f, 0.72f};
const Color kCard{0.16f, 0.18f, 0.32f, 0.94f};
const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
const Color kHideColor{0.18f, 0.62f, 0.98f, 1.0f};
const Color kSeekColor{0.95f, 0.32f, 0.3f, 1.0f};
const Color kGoColor{0.24f, 0.78f, 0.36f, 1.0f};
const Color kAdColor{0.98f, 0.6f, 0.12f, 1.0f};
const Color kPlainColor{0.4f, 0.44f, 0.6f, 1.0f};
// PlayView reads this back from the first mark as it wakes and returns marks to it when they are
// reset.
const Color kMarkIdle{0.55f, 0.58f, 0.66f, 1.0f};
const Color kNotNeeded{0.08f, 0.08f, 0.1f, 0.7f};
const Color kBarBack{0.1f, 0.1f, 0.16f, 0.8f};
const Color kStickBack{0.05f, 0.05f, 0.12f, 0.35f};

// PlayView::SetCount ignores counts above the number of marks, so this is also the highest count
// the display can show.
constexpr int kMarkCount = 6;
constexpr float kMarkSpacing = 110.0f;

// A screen object of its own under the canvas, filling it.
SceneObject& Screen(SceneObject& canvas, const std::string& name) {
    return UiFactory::Panel(canvas, name).sceneObject();
}

// The needle swings out to the x2 side, back through x3 and x4 deep into x5, and home, so the
// cycle repeats without a jump; the high zones are narrow and pass quickly.
AnimationCurve NeedleSwing() {
    AnimationCurve curve;
    // The first and last keys share the value 0 and the same slopes, so the loop joins in both
    // place and speed. The slopes of 0 at 1 and -1 let the needle turn round smoothly at each end.
    curve.AddKey(Keyframe{0.0f, 0.0f, 4.0f, 4.0f});
    curve.AddKey(Keyframe{0.25f, 1.0f, 0.0f, 0.0f});
    curve.AddKey(Keyframe{0.75f, -1.0f, 0.0f, 0.0f});
    curve.AddKey(Keyframe{1.0f, 0.0f, 4.0f, 4.0f});
    return curve;
}

}  // namespace

// The mode, shop and settings handlers come from the caller and are tied to the given owner. The
// shop button's object is returned beside the view so that the caller can reach it directly.
ScreenLayout::StartScreen ScreenLayout::BuildStart(SceneObject& canvas, const StartButtons& buttons,
                                                   const Object& owner) {
    SceneObject& screen = Screen(canvas, "StartView");
    StartView& view = screen.AddComponent<StartView>();

    // The group takes every touch while it is up, so no drag reaches the camera before the match.
    SceneObject& group = UiFactory::Backdrop(screen, "StartGroup", kClear).sceneObject();
    // The whole group is handed over, not single widgets: level, hint, coins and buttons are its
    // children and vanish with it, together with its hold on touches.
    view.inactiveOnPlayGame = Ref<SceneObject>(&group);
    view.textLevel = Ref<UiText>(&UiFactory::Text(group, "start.level", kTop, Vec2(0.0f, -260.0f),
                                                  Vec2(900.0f, 150.0f), "LEVEL 1", 120.0f, kText));
    view.textLevel->bold = true;
    // Its bottom edge clear of the mode buttons' top (380 + 220); dark, as it lies over the floor.
    UiFactory::Text(group, "StartHint", kBottom, Vec2(0.0f, 640.0f), Vec2(900.0f, 90.0f), "Who will you be?",
                    64.0f, kCard);

    SceneObject& coinBox =
        UiFactory::Image(group, "CoinBox", kTopRight, Vec2(-40.0f, -60.0f), Vec2(300.0f, 100.0f), kCard)
            .sceneObject();
    UiFactory::Image(coinBox, "CoinIcon", Vec2(0.0f, 0.5f), Vec2(20.0f, 0.0f), Vec2(64.0f, 64.0f), kGold);
    view.textCoin = Ref<UiText>(&UiFactory::Text(coinBox, "start.coin", kCenter, Vec2(30.0f, 0.0f),
                                                 Vec2(200.0f, 90.0f), "0", 60.0f, kGold));

    // At 250 either side of the centre and 440 wide, each mode button starts 30 from the middle,
    // which leaves 60 between them.
    UiFactory::Button(group, "hide", kBottom, Vec2(-250.0f, 380.0f), Vec2(440.0f, 220.0f), "HIDE", kHideColor,
                      buttons.onHide, owner);
    UiFactory::Button(group, "seek", kBottom, Vec2(250.0f, 380.0f), Vec2(440.0f, 220.0f), "SEEK", kSeekColor,
                      buttons.onSeek, owner);
    UiButton& shop = UiFactory::Button(group, "shop", kTopLeft, Vec2(40.0f, -60.0f), Vec2(220.0f, 100.0f),
                                       "SHOP", kPlainColor, buttons.onShop, owner);
    // SHOP reaches from 60 to 160 below the top edge, so starting at 180 leaves a gap of 20.
    UiFactory::Button(group, "settings", kTopLeft, Vec2(40.0f, -180.0f), Vec2(220.0f, 100.0f), "SETTINGS",
                      kPlainColor, buttons.onSettings, owner);

    return StartScreen{Ref<StartView>(&view), Ref<SceneObject>(&shop.sceneObject())};
}

// Creates the layers from back to front: look area, top bar with marks, countdown, seeker marks,
// then the stick. The bar, countdown, seeker marks and stick all start switched off, and PlayView
// shows the bar, countdown, hearing mark and stick as the match goes on.
ScreenLayout::PlayScreen ScreenLayout::BuildPlay(SceneObject& canvas) {
    SceneObject& screen = Screen(canvas, "PlayView");
    // Built asleep: the view takes the marks' idle colour when it wakes.
    screen.SetActive(false);
    PlayView& view = screen.AddComponent<PlayView>();
    PlayScreen out;
    out.view = Ref<PlayView>(&view);

    // Behind everything else of the display: a drag anywhere but the stick turns the view.
    SceneObject& dragArea = UiFactory::Backdrop(screen, "DragArea", kClear).sceneObject();
    out.dragArea = Ref<DragEvent>(&dragArea.AddComponent<DragEvent>());

    SceneObject& top = UiFactory::Panel(screen, "PlayTop").sceneObject();
    view.topObject = Ref<SceneObject>(&top);
    // Nothing of the display but the stick catches touches: drags pass to the look area beneath.
    UiImage& barBack =
        UiFactory::Image(top, "TimeBar", kTop, Vec2(0.0f, -90.0f), Vec2(760.0f, 56.0f), kBarBack);
    barBack.raycastTarget = false;
    SceneObject& bar = barBack.sceneObject();
    // The same size as the bar behind it, and cut by fill amount rather than resized: at 0.25 it
    // shows 190 of its 760 units.
    UiImage& fill =
        UiFactory::Image(bar, "TimeFill", Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(760.0f, 56.0f), kText);
    fill.type = UiImageType::Filled;
    fill.fillMethod = UiFillMethod::Horizontal;
    fill.raycastTarget = false;
    view.imageTimeProgress = Ref<UiImage>(&fill);
    view.textTime = Ref<UiText>(&UiFactory::Text(top, "play.time", kTop, Vec2(0.0f, -175.0f),
                                                 Vec2(400.0f, 100.0f), "0:00", 80.0f, kText));
    view.textTime->bold = true;
    for (int i = 0; i < kMarkCount; ++i) {
        // Centres six slots: i - 2.5 times 110 runs from -275 to 275. Slots 90 wide leave gaps of
        // 20.
        const float x = (static_cast<float>(i) - (kMarkCount - 1) * 0.5f) * kMarkSpacing;
        SceneObject& slot =
            UiFactory::Rect(top, "MarkSlot" + std::to_string(i), kTop, Vec2(x, -290.0f), Vec2(90.0f, 90.0f))
                .sceneObject();
        // The mark must be created before its cover. PlayView::SetMinCaught takes the slot's
        // second child as the cover, so swapping the two, or adding a child ahead of them, would
        // make it switch the wrong object.
        UiImage& mark = UiFactory::Image(slot, "Mark", kCenter, Vec2(0.0f), Vec2(80.0f, 80.0f), kMarkIdle);
        mark.raycastTarget = false;
        // At 90 against the mark's 80 it covers the mark completely, and its alpha of 0.7 lets the
        // mark show through darkened.
        UiImage& notNeeded =
            UiFactory::Image(slot, "NotNeeded", kCenter, Vec2(0.0f), Vec2(90.0f, 90.0f), kNotNeeded);
        notNeeded.raycastTarget = false;
        notNeeded.sceneObject().SetActive(false);
        // Kept from left to right, as PlayView lights and covers marks by index.
        view.imagesCount.push_back(Ref<UiImage>(&mark));
    }
    // OnFinishCountdown turns this on, so the time and the marks appear only once the countdown is
    // over.
    top.SetActive(false);

    // The text needs a parent of its own: PlayView shows and hides the countdown through the
    // text's parent, so placing the text directly on the screen would switch the whole display.
    SceneObject& countdown = UiFactory::Panel(screen, "CountdownPanel").sceneObject();
    view.textCountdown = Ref<UiText>(&UiFactory::Text(
        countdown, "play.countdown", kCenter, Vec2(0.0f, 200.0f), Vec2(500.0f, 400.0f), "3", 320.0f, kText));
    view.textCountdown->bold = true;
    countdown.SetActive(false);

    // Anchored at the centre because PlayView writes its position as an offset from the middle of
    // the canvas; another anchor would shift the mark away from the seeker.
    UiText& hear =
        UiFactory::Text(screen, "SeekerHear", kCenter, Vec2(0.0f), Vec2(110.0f, 110.0f), "!", 110.0f, kGold);
    hear.bold = true;
    hear.sceneObject().SetActive(false);
    view.rectTransformSeekerHear = Ref<UiRect>(hear.rect());
    UiImage& pointer =
        UiFactory::Image(screen, "SeekerPointer", kTop, Vec2(0.0f, -380.0f), Vec2(60.0f, 60.0f), kSeekColor);
    pointer.raycastTarget = false;
    pointer.sceneObject().SetActive(false);
    view.rectTransformSeekerPointer = Ref<UiRect>(pointer.rect());

    UiImage& stickBack =
        // Low under the thumb, clear of the banner strip, so it hides as little of the view as it can.
        UiFactory::Image(screen, "Joystick", kBottom, Vec2(0.0f, 190.0f), Vec2(420.0f, 420.0f), kStickBack);
    UiImage& knob = UiFactory::Image(stickBack.sceneObject(), "JoystickKnob", kCenter, Vec2(0.0f),
                                     Vec2(170.0f, 170.0f), Color(1.0f, 1.0f, 1.0f, 0.85f));
    // Touches on the knob have to reach the stick's back, the object that carries the joystick
    // component.
    knob.raycastTarget = false;
    // Registered before kDisc is used for the two images of the stick.
    UiSprites::Register();
    stickBack.sprite = UiSprites::kDisc;
    knob.sprite = UiSprites::kDisc;
    VirtualJoystick& stick = stickBack.sceneObject().AddComponent<VirtualJoystick>();
    stick.knob = Ref<UiRect>(knob.rect());
    stick.deadZone = 0.05f;
    view.joystick = Ref<VirtualJoystick>(&stick);
    // Up only while a match runs; the display shows it at the start and hides it at the end.
    stickBack.sceneObject().SetActive(false);
    out.joystick = view.joystick;
    return out;
}

// Fills the card from top to bottom: title, reward rows, spin meter, then the replay and next
// buttons. The amounts start as placeholders, and the view keeps Refs to the texts that change.
Ref<WinView> ScreenLayout::BuildWin(SceneObject& canvas) {
    SceneObject& screen = Screen(canvas, "WinView");
    WinView& view = screen.AddComponent<WinView>();
    UiFactory::Backdrop(screen, "WinShade", kShade);
    SceneObject& card =
        UiFactory::Image(screen, "WinCard", kCenter, Vec2(0.0f, 60.0f), Vec2(900.0f, 1300.0f), kCard)
            .sceneObject();
    UiFactory::Text(card, "WinTitle", kTop, Vec2(0.0f, -90.0f), Vec2(800.0f, 140.0f), "YOU WIN!", 110.0f,
                    kGold)
        .bold = true;

    // Labels and amounts form two columns: labels span -380 to 40 and amounts 100 to 360 from the
    // card's middle, so 60 stays free between them.
    view.textRescue = Ref<UiText>(&UiFactory::Text(card, "win.rescue", kTop, Vec2(-170.0f, -250.0f),
                                                   Vec2(420.0f, 80.0f), "Rescue 0", 56.0f, kText));
    view.textRescueReward = Ref<UiText>(&UiFactory::Text(
        card, "win.rescueReward", kTop, Vec2(230.0f, -250.0f), Vec2(260.0f, 80.0f), "0", 56.0f, kGold));
    UiFactory::Text(card, "WinCoinsLabel", kTop, Vec2(-170.0f, -340.0f), Vec2(420.0f, 80.0f), "Coins", 56.0f,
                    kText);
    view.textCollectedReward = Ref<UiText>(&UiFactory::Text(
        card, "win.collected", kTop, Vec2(230.0f, -340.0f), Vec2(260.0f, 80.0f), "0", 56.0f, kGold));
    UiFactory::Text(card, "WinTotalLabel", kTop, Vec2(-170.0f, -450.0f), Vec2(420.0f, 100.0f), "Total", 72.0f,
                    kText);
    view.textTotalReward = Ref<UiText>(&UiFactory::Text(card, "win.total", kTop, Vec2(230.0f, -450.0f),
                                                        Vec2(260.0f, 100.0f), "0", 80.0f, kGold));
    view.textTotalReward->bold = true;

    // The spin meter with its button: a dial with its four zones, the needle pivoting at its foot. A positive
    // angle leans the needle left, so x2 sits on the left and x5 far right.
    SceneObject& spin =
        UiFactory::Rect(card, "SpinMeter", kCenter, Vec2(0.0f, -100.0f), Vec2(800.0f, 420.0f)).sceneObject();
    // The meter's needle, multiplier text and ad button are all children of this object, so
    // switching it off removes them together.
    view.spinObject = Ref<SceneObject>(&spin);
    struct Zone {
        const char* label;
        float degrees;  // middle of the zone
    };
    const Zone zones[] = {{"x2", 54.0f}, {"x3", -11.5f}, {"x4", -59.5f}, {"x5", -84.0f}};
    // The pivot of the dial, shared by needle, hub and zone labels; moving it moves them all
    // together.
    const Vec2 foot(0.0f, -100.0f);
    for (const Zone& zone : zones) {
        const float a = zone.degrees * math::kDeg2Rad;
        // Turns an angle measured from straight up into a point 250 from the foot, with positive
        // angles to the left. For x2, 54 degrees gives about (-202, 47); for x5, -84 degrees gives
        // about (249, -74).
        const Vec2 at = foot + Vec2(-std::sin(a), std::cos(a)) * 250.0f;
        UiFactory::Text(spin, std::string("SpinZone") + zone.label, kCenter, at, Vec2(140.0f, 70.0f),
                        zone.label, 52.0f, kGold);
    }
    // At 210 long the needle stops 40 short of the centres of the labels, which lie at 250.
    UiImage& needle = UiFactory::Image(spin, "Needle", kCenter, foot, Vec2(16.0f, 210.0f), kText);
    needle.raycastTarget = false;
    // With the pivot at the bottom middle, the position places the needle's foot and rotation
    // turns it about that point. A centred pivot would spin it like a propeller.
    needle.rect()->pivot = Vec2(0.5f, 0.0f);
    view.rectTransformNeedle = Ref<UiRect>(needle.rect());
    view.animCurveNeedle = NeedleSwing();
    // Created after the needle so that it covers the needle's foot.
    UiFactory::Image(spin, "NeedleHub", kCenter, foot, Vec2(44.0f, 44.0f), kGold).raycastTarget = false;
    view.textMultiply = Ref<UiText>(&UiFactory::Text(spin, "win.multiply", kCenter, Vec2(0.0f, -165.0f),
                                                     Vec2(240.0f, 70.0f), "x2", 60.0f, kGold));
    view.textMultiply->bold = true;
    // The handlers run long after this method has returned, so they carry their own copy of this
    // Ref.
    Ref<WinView> win(&view);
    // The button hangs below the meter's own rectangle. Measured from the card's centre its lower
    // edge is at -100 - 260 - 60 = -420, and the row beneath begins at -650 + 90 + 130 = -430, so
    // only 10 units separate them.
    UiFactory::Button(
        spin, "win.spin", kCenter, Vec2(0.0f, -260.0f), Vec2(600.0f, 120.0f), "CLAIM WITH AD", kAdColor,
        [win] { win->OnSpineClicked(); }, view);
    UiFactory::Button(
        card, "win.replay", kBottom, Vec2(-200.0f, 90.0f), Vec2(340.0f, 130.0f), "REPLAY", kPlainColor,
        [win] { win->ReplayButtonClicked(); }, view);
    UiFactory::Button(
        card, "win.next", kBottom, Vec2(200.0f, 90.0f), Vec2(340.0f, 130.0f), "NEXT", kGoColor,
        [win] { win->NextButtonClicked(); }, view);
    screen.SetActive(false);
    return Ref<WinView>(&view);
}

// Builds the card with the retry hint and three choices, whose handlers all lead to the view. The
// boost and skip buttons share the ad colour, while the plain replay has the go colour.
Ref<LoseView> ScreenLayout::BuildLose(SceneObject& canvas) {
    SceneObject& screen = Screen(canvas, "LoseView");
    LoseView& view = screen.AddComponent<LoseView>();
    UiFactory::Backdrop(screen, "LoseShade", kShade);
    SceneObject& card =
        UiFactory::Image(screen, "LoseCard", kCenter, Vec2(0.0f, 60.0f), Vec2(900.0f, 1100.0f), kCard)
            .sceneObject();
    UiFactory::Text(card, "LoseTitle", kTop, Vec2(0.0f, -100.0f), Vec2(800.0f, 140.0f), "CAUGHT!", 110.0f,
                    kSeekColor)
        .bold = true;
    view.objectModeHide = Ref<SceneObject>(&UiFactory::Text(card, "LoseHint", kTop, Vec2(0.0f, -230.0f),
                                                            Vec2(800.0f, 80.0f), "Try again?", 56.0f, kText)
                                                .sceneObject());
    Ref<LoseView> lose(&view);
    // The three buttons are 190 apart and 150 high, which leaves gaps of 40; a fourth at the same
    // step would be centred at -450.
    UiFactory::Button(
        card, "lose.boost", kCenter, Vec2(0.0f, 120.0f), Vec2(640.0f, 150.0f), "SPEED BOOST (AD)", kAdColor,
        [lose] { lose->BoostButtonClicked(); }, view);
    UiFactory::Button(
        card, "lose.skip", kCenter, Vec2(0.0f, -70.0f), Vec2(640.0f, 150.0f), "SKIP LEVEL (AD)", kAdColor,
        [lose] { lose->SkipButtonClicked(); }, view);
    UiFactory::Button(
        card, "lose.replay", kCenter, Vec2(0.0f, -260.0f), Vec2(640.0f, 150.0f), "REPLAY", kGoColor,
        [lose] { lose->ReplayButtonClicked(); }, view);
    screen.SetActive(false);
    return lose;
}

// Two pages share one card and one button. Both start switched off and lie in the same place, so
// only one should be shown at a time; the Refs to them go to the view and to the caller.
ScreenLayout::TutorialScreen ScreenLayout::BuildTutorial(SceneObject& canvas, std::function<void()> onLetgo,
                                                         const Object& owner) {
    SceneObject& screen = Screen(canvas, "Tutorial");
    TutorialView& view = screen.AddComponent<TutorialView>();
    UiFactory::Backdrop(screen, "TutorialShade", kShade);
    SceneObject& card =
        UiFactory::Image(screen, "TutorialCard", kCenter, Vec2(0.0f, 80.0f), Vec2(920.0f, 1100.0f), kCard)
            .sceneObject();
    // Captures the card by reference, which holds because the helper is used only inside this
    // method.
    auto page = [&card](const char* name, const char* title, const char* lines,
                        const Color& color) -> SceneObject& {
        SceneObject& p = UiFactory::Panel(card, name).sceneObject();
        UiFactory::Text(p, std::string(name) + "Title", kTop, Vec2(0.0f, -110.0f), Vec2(820.0f, 130.0f),
                        title, 96.0f, color)
            .bold = true;
        // The text box ends at 60 - 280 = -220 from the card's centre and the button's top is at
        // -550 + 130 + 160 = -260, so a taller box has 40 units to grow into.
        UiFactory::Text(p, std::string(name) + "Text", kCenter, Vec2(0.0f, 60.0f), Vec2(820.0f, 560.0f),
                        lines, 52.0f, kText);
        p.SetActive(false);
        return p;
    };
    SceneObject& hidePage = page("TutorialHide", "HIDE",
                                 "Run and hide before\n"
                                 "the seeker looks!\n"
                                 "Stay out of its sight\n"
                                 "until the time is up.\n"
                                 "Touch caught friends\n"
                                 "to set them free.",
                                 kHideColor);
    SceneObject& seekPage = page("TutorialSeek", "SEEK",
                                 "Count to three,\n"
                                 "then hunt them down.\n"
                                 "Walk up to a hider\n"
                                 "right in front of you.\n"
                                 "Catch enough of them\n"
                                 "before the time is up.",
                                 kSeekColor);
    view.hideModePage = Ref<SceneObject>(&hidePage);
    view.seekModePage = Ref<SceneObject>(&seekPage);
    // Belongs to the card rather than to a page, so it stays whichever page is up. The handler is
    // moved, as this is its last use here.
    UiFactory::Button(card, "letgo", kBottom, Vec2(0.0f, 130.0f), Vec2(520.0f, 160.0f), "LET'S GO", kGoColor,
                      std::move(onLetgo), owner);
    screen.SetActive(false);
    return TutorialScreen{Ref<TutorialView>(&view), Ref<SceneObject>(&hidePage), Ref<SceneObject>(&seekPage)};
}

// An unseen sheet over the canvas that takes touches while it is switched on. It covers what was
// added to the canvas before it, so the moment of this call decides what it blocks.
Ref<SceneObject> ScreenLayout::BuildBlocker(SceneObject& canvas) {
    SceneObject& blocker = UiFactory::Backdrop(canvas, "Blocker", kClear).sceneObject();
    blocker.SetActive(false);
    return Ref<SceneObject>(&blocker);
}

Ref<UiText> ScreenLayout::BuildFrameRate(SceneObject& canvas) {
    UiText& text = UiFactory::Text(canvas, "FPS", Vec2(0.0f, 0.0f), Vec2(20.0f, 20.0f), Vec2(200.0f, 50.0f),
                                   "", 32.0f, kText);
    // Keeps the text in the corner it is anchored to, whatever its length.
    text.alignment = TextAlignment::LowerLeft;
    return Ref<UiText>(&text);
}

// The view sits on the layer, which stays awake, and only the panel inside is switched off. On the
// panel itself, the view would go to sleep along with the message.
void ScreenLayout::BuildToast(SceneObject& canvas) {
    SceneObject& layer = UiFactory::Panel(canvas, "ToastLayer").sceneObject();
    UiImage& back =
        UiFactory::Image(layer, "Toast", kBottom, Vec2(0.0f, 160.0f), Vec2(900.0f, 110.0f), kShade);
    // The strip spans 160 to 270 above the bottom edge and so crosses the joystick's area, which
    // begins at 190; touches have to pass through it.
    back.raycastTarget = false;
    UiText& text = UiFactory::Text(back.sceneObject(), "ToastText", kCenter, Vec2(0.0f), Vec2(860.0f, 100.0f),
                                   "", 46.0f, kText);
    back.sceneObject().SetActive(false);
    ToastView& view = layer.AddComponent<ToastView>();
    view.panel = Ref<SceneObject>(&back.sceneObject());
    view.text = Ref<UiText>(&text);
}

}  // namespace peekaboo
