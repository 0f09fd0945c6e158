#pragma once

#include <functional>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"
#include "engine/ui/UiText.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

class Object;
class SceneObject;
class UiButton;
class UiImage;
class UiRect;

// Small builders for the screens' elements on the 1080 x 1920 canvas. Every element is a child
// object with a UiRect; positions are canvas units from the anchor point of the parent (anchor and
// pivot alike). Options are written with their names:
//   UiFactory::Text(card, {.name = "WinTitle", .anchor = UiTheme::kTop, .position = {0, -90}, ...});
class UiFactory {
  public:
    // The share of a button's width its label may take.
    static constexpr float kLabelRoom = 0.86f;
    struct RectOptions {
        std::string name{};
        Vec2 anchor = UiTheme::kCenter;
        Vec2 position{0.0f, 0.0f};
        Vec2 size{100.0f, 100.0f};
    };
    struct ImageOptions {
        std::string name{};
        Vec2 anchor = UiTheme::kCenter;
        Vec2 position{0.0f, 0.0f};
        Vec2 size{100.0f, 100.0f};
        Color color = UiTheme::kText;
        // A named sprite; empty draws the plain colour.
        std::string sprite{};
        // False lets touches pass through to what lies beneath.
        bool raycastTarget = true;
    };
    struct TextOptions {
        std::string name{};
        Vec2 anchor = UiTheme::kCenter;
        Vec2 position{0.0f, 0.0f};
        Vec2 size{100.0f, 100.0f};
        std::string text{};
        float fontSize = UiTheme::kBodyFont;
        Color color = UiTheme::kText;
        bool bold = false;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        // Over the 3D view: a dark rim and a drop shadow keep it legible on sky, wall and floor.
        bool overView = false;
    };
    struct ButtonOptions {
        // The name the button is pressed by (the automation protocol's button id).
        std::string id{};
        Vec2 anchor = UiTheme::kCenter;
        Vec2 position{0.0f, 0.0f};
        Vec2 size{100.0f, 100.0f};
        std::string label{};
        ButtonStyle style = UiTheme::kPlainButton;
        std::string sprite{};
        std::function<void()> onClick{};
    };

    // A rect filling its parent, with nothing drawn.
    static UiRect& Panel(SceneObject& parent, const std::string& name);
    static UiRect& Rect(SceneObject& parent, const RectOptions& options);
    static UiImage& Image(SceneObject& parent, const ImageOptions& options);
    // A full-size image over its parent; with a clear colour it is an invisible touch catcher.
    static UiImage& Backdrop(SceneObject& parent, const std::string& name, const Color& color);
    static UiText& Text(SceneObject& parent, const TextOptions& options);
    // Gives a text the rim and shadow of a line over the 3D view.
    static void OutlineOverView(UiText& text);
    // A button with a label. The click does nothing once `owner` is gone.
    static UiButton& Button(SceneObject& parent, ButtonOptions options, const Object& owner);
};

}  // namespace peekaboo
