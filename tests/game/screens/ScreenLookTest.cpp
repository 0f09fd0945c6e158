#include <gtest/gtest.h>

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
#include "game/screens/PlayScreenBuilder.h"
#include "game/screens/StartScreenBuilder.h"
#include "game/screens/StartView.h"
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

    static SceneObject* Find(Transform& at, const std::string& name) {
        if (at.sceneObject().name == name) return &at.sceneObject();
        for (Transform* child : at.children())
            if (SceneObject* found = Find(*child, name)) return found;
        return nullptr;
    }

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

bool Overlap(const UiArea& a, const UiArea& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ScreenLookTest, TheStartHintStandsClearOfTheModeButtons) {
    StartScreenBuilder::Build(*canvas, {}, *canvas);
    Step();
    const UiArea hint = ScreenArea("StartHint");
    EXPECT_GT(hint.Size().y, 0.0f);
    for (const char* button : {"hide", "seek"})
        EXPECT_FALSE(Overlap(hint, ScreenArea(button))) << button;
}

// However large the balance, its digits stay inside their box, clear of the coin icon.
TEST_F(ScreenLookTest, TheCoinBalanceFitsBesideTheIcon) {
    Ref<StartView> view = StartScreenBuilder::Build(*canvas, {}, *canvas).view;
    ASSERT_TRUE(view && view->textCoin);
    const Font* font = Font::Default(view->textCoin->bold);
    ASSERT_TRUE(font);
    for (const std::int32_t coins : {0, 1234567, std::numeric_limits<std::int32_t>::max()}) {
        view->SetCoin(coins);
        Step();
        const UiText& text = *view->textCoin;
        const float room = text.sceneObject().GetComponent<UiRect>()->LocalArea().Size().x;
        EXPECT_LE(font->MeasureLine(text.text, text.fontSize), room) << coins;
        EXPECT_GE(text.fontSize, 30.0f) << coins;
        EXPECT_FALSE(Overlap(ScreenArea("start.coin"), ScreenArea("CoinIcon")));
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
        EXPECT_EQ(picture->GetPixel(0, 0).a, 0) << name << ": corners show through";
        EXPECT_EQ(picture->GetPixel(w - 1, h - 1).a, 0) << name;
        EXPECT_EQ(picture->GetPixel(w / 2, h / 2).a, 255) << name << ": the middle is solid";
        EXPECT_EQ(picture->GetPixel(w / 2, 2).a, 255) << name << ": solid out to its edge";
    }
}

}  // namespace
}  // namespace peekaboo
