/*
 * These tests build whole screens on a canvas and judge their look in numbers: overlapping areas,
 * text widths, contrast and picture pixels. Objects are found by name, and ScreenArea brings their
 * rectangles into one screen space so that pieces under different parents can be compared. Tests
 * that measure areas run a frame after building a screen or changing a text, and only then read
 * sizes. The joystick test reads the registered pictures directly and needs no layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/LoseScreenBuilder.h"
#include "game/screens/PlayScreenBuilder.h"
#include "game/screens/StartScreenBuilder.h"
#include "game/screens/StartView.h"
#include "game/screens/WinScreenBuilder.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// How the screens look once laid out on the portrait canvas.
class ScreenLookTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Searches depth first and looks at a parent before its children, so the first match wins when
    // a name occurs twice. Returns null when the name is nowhere below the start.
    static SceneObject* Find(Transform& at, const std::string& name) {
        if (at.sceneObject().name == name) return &at.sceneObject();
        for (Transform* child : at.children())
            if (SceneObject* found = Find(*child, name)) return found;
        return nullptr;
    }

    // A missing object is recorded as a failure and yields an empty area, since a fatal assertion
    // cannot be used in a function that returns a value. The object must carry a UiRect.
    // Converting two corners is enough only while the rectangle is not rotated.
    UiArea ScreenArea(const std::string& name) {
        SceneObject* object = Find(canvas->transform(), name);
        EXPECT_TRUE(object) << name;
        if (!object) return {};
        const UiRect& rect = *object->GetComponent<UiRect>();
        const UiArea local = rect.LocalArea();
        return {rect.LocalToScreenPoint(local.min), rect.LocalToScreenPoint(local.max)};
    }

    SceneObject* canvas = nullptr;
};

// Areas that merely touch do not overlap: one ending at x = 10 and one starting at 10 fail the
// strict comparison.
bool Overlap(const UiArea& a, const UiArea& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ScreenLookTest, TheStartHintStandsClearOfTheModeButtons) {
    StartScreenBuilder::Build(*canvas, {}, *canvas);
    Step();
    const UiArea hint = ScreenArea("StartHint");
    // A hint without height could keep clear of the buttons and prove nothing.
    EXPECT_GT(hint.Size().y, 0.0f);
    for (const char* button : {"hide", "seek"})
        EXPECT_FALSE(Overlap(hint, ScreenArea(button))) << button;
}

// However large the balance, its digits stay inside their box, clear of the coin icon.
TEST_F(ScreenLookTest, TheCoinBalanceFitsBesideTheIcon) {
    Ref<StartView> view = StartScreenBuilder::Build(*canvas, {}, *canvas).view;
    ASSERT_TRUE(view && view->textCoin);
    // Bold and regular digits differ in width, so the measuring font must match the label's
    // weight.
    const Font* font = Font::Default(view->textCoin->bold);
    ASSERT_TRUE(font);
    // The largest value, 2147483647, has ten digits.
    for (const std::int32_t coins : {0, 1234567, std::numeric_limits<std::int32_t>::max()}) {
        view->SetCoin(coins);
        Step();
        const UiText& text = *view->textCoin;
        const float room = text.sceneObject().GetComponent<UiRect>()->LocalArea().Size().x;
        // The font size is read after the frame, so the width is that of the text as it now
        // stands. The lower limit of 30 keeps a long balance from fitting by becoming too small to
        // read.
        EXPECT_LE(font->MeasureLine(text.text, text.fontSize), room) << coins;
        EXPECT_GE(text.fontSize, 30.0f) << coins;
        EXPECT_FALSE(Overlap(ScreenArea("start.coin"), ScreenArea("CoinIcon")));
    }
}

// Relative luminance and contrast ratio of two opaque colours.
float Luminance(const Color& c) {
    // Turns a stored sRGB channel, from 0 to 1, into linear light, since brightness can only be
    // summed there.
    const auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. Equal
    // colours give 1 and white on black gives 1.05 / 0.05 = 21; the added 0.05 also keeps black
    // from dividing by zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `top` laid with its alpha over an opaque `below`.
Color Over(const Color& top, const Color& below) {
    // Half-transparent black over white gives 0.5 in each channel. The alpha of the lower colour
    // is ignored, as it is taken to be opaque.
    const float a = top.a;
    return Color(top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
                 1.0f);
}

// The time and the hearing mark sit on dark backings that keep them readable over the lightest sky.
TEST_F(ScreenLookTest, TheTimeAndTheHearingMarkReadWellOverALightSky) {
    PlayScreenBuilder::Build(*canvas);
    Step();
    // White is the hardest case for a dark, see-through backing, because it lightens the blend the
    // most.
    const Color sky(1.0f, 1.0f, 1.0f, 1.0f);
    struct Reading {
        const char* text;
        const char* backing;
    };
    for (const Reading& r : {Reading{"play.time", "TimeBacking"}, Reading{"SeekerHearMark", "SeekerHear"}}) {
        SceneObject* text = Find(canvas->transform(), r.text);
        SceneObject* backing = Find(canvas->transform(), r.backing);
        ASSERT_TRUE(text && backing) << r.text;
        const UiArea t = ScreenArea(r.text);
        const UiArea b = ScreenArea(r.backing);
        // The text's box may stick out of its backing by up to 80 at the sides and 10 above or
        // below. Boxes are compared here, not the drawn letters.
        EXPECT_TRUE(b.min.x <= t.min.x + 80 && b.max.x >= t.max.x - 80 && b.min.y <= t.min.y + 10 &&
                    b.max.y >= t.max.y - 10)
            << r.backing << " does not lie behind " << r.text;
        const Color ink = text->GetComponent<UiText>()->color;
        const Color back = Over(backing->GetComponent<UiImage>()->color, sky);
        EXPECT_GE(Contrast(ink, back), 4.5f) << r.text;
    }
}

// A stick drawn without its picture is a pair of squares over the middle of the view.
TEST_F(ScreenLookTest, TheJoystickIsRound) {
    PlayScreenBuilder::Build(*canvas);
    for (const char* name : {"Joystick", "JoystickKnob"}) {
        SceneObject* object = Find(canvas->transform(), name);
        ASSERT_TRUE(object) << name;
        const Texture2D* picture = SpriteLibrary::Find(object->GetComponent<UiImage>()->sprite);
        ASSERT_TRUE(picture) << name << " has no registered picture";
        const int w = picture->width();
        const int h = picture->height();
        // A disc that fills the picture passes these four samples. A square fails at the corners,
        // and a smaller disc fails near the edge, two pixels in.
        EXPECT_EQ(picture->GetPixel(0, 0).a, 0) << name << ": corners show through";
        EXPECT_EQ(picture->GetPixel(w - 1, h - 1).a, 0) << name;
        EXPECT_EQ(picture->GetPixel(w / 2, h / 2).a, 255) << name << ": the middle is solid";
        EXPECT_EQ(picture->GetPixel(w / 2, 2).a, 255) << name << ": solid out to its edge";
    }
}

// No button's label runs to its edges, however long ("SPEED BOOST (AD)"); and the lose screen's
// card ends close under its last button.
TEST_F(ScreenLookTest, ButtonLabelsKeepClearOfTheEdgesAndTheLoseCardHasNoGap) {
    LoseScreenBuilder::Build(*canvas);
    WinScreenBuilder::Build(*canvas);
    // The children are taken by build order, lose first and then win, so another build before
    // these would shift the indices. Both are activated so that the frame lays them out.
    canvas->transform().GetChild(0).sceneObject().SetActive(true);
    canvas->transform().GetChild(1).sceneObject().SetActive(true);
    Step();
    const Font* font = Font::Default(true);
    ASSERT_TRUE(font);
    int checked = 0;
    for (const char* id : {"lose.boost", "lose.skip", "lose.replay", "win.spin", "win.replay", "win.next"}) {
        SceneObject* button = Find(canvas->transform(), id);
        SceneObject* label = Find(canvas->transform(), std::string(id) + ".label");
        ASSERT_TRUE(button && label) << id;
        const UiText& text = *label->GetComponent<UiText>();
        const float width = font->MeasureLine(text.text, text.fontSize);
        // At most nine tenths of the width leaves a centred label a twentieth free on each side:
        // on a button 400 wide the text may take 360.
        EXPECT_LE(width, button->GetComponent<UiRect>()->Size().x * 0.9f) << id << ": " << text.text;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
    const UiArea card = ScreenArea("LoseCard");
    const UiArea last = ScreenArea("lose.replay");
    // The card ends less than a button's height under its last button.
    EXPECT_GT(last.min.y, card.min.y);
    // Screen y grows upward here, so min.y is the lower edge. For a button 100 high with its lower
    // edge at 300, the card must end between 200 and 300.
    EXPECT_LT(last.min.y - card.min.y, last.Size().y);
}

}  // namespace
}  // namespace peekaboo
