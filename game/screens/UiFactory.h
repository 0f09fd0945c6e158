#pragma once

#include <functional>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/render/Color.h"

namespace peekaboo {

class Object;
class SceneObject;
class UiButton;
class UiImage;
class UiRect;
class UiText;

// Small builders for the screens' elements on the 1080 x 1920 canvas. Every element is a child
// object with a UiRect; positions are canvas units from the anchor point of the parent.
class UiFactory {
  public:
    // A rect filling its parent, with nothing drawn.
    static UiRect& Panel(SceneObject& parent, const std::string& name);
    // A rect placed at an anchor point of its parent (anchor and pivot alike).
    static UiRect& Rect(SceneObject& parent, const std::string& name, const Vec2& anchor,
                        const Vec2& position, const Vec2& size);
    static UiImage& Image(SceneObject& parent, const std::string& name, const Vec2& anchor,
                          const Vec2& position, const Vec2& size, const Color& color);
    // A full-size image over its parent; with a clear colour it is an invisible touch catcher.
    static UiImage& Backdrop(SceneObject& parent, const std::string& name, const Color& color);
    static UiText& Text(SceneObject& parent, const std::string& name, const Vec2& anchor,
                        const Vec2& position, const Vec2& size, const std::string& text, float fontSize,
                        const Color& color);
    // A coloured button with a label; `id` is the name it is pressed by. The click does nothing
    // once `owner` is gone.
    static UiButton& Button(SceneObject& parent, const std::string& id, const Vec2& anchor,
                            const Vec2& position, const Vec2& size, const std::string& label,
                            const Color& color, std::function<void()> onClick, const Object& owner);
};

}  // namespace peekaboo
