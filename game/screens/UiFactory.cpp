#include "game/screens/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace peekaboo {

namespace {

constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent);
}

}  // namespace

UiRect& UiFactory::Panel(SceneObject& parent, const std::string& name) {
    UiRect& rect = Child(parent, name).AddComponent<UiRect>();
    rect.StretchToParent();
    return rect;
}

UiRect& UiFactory::Rect(SceneObject& parent, const std::string& name, const Vec2& anchor,
                        const Vec2& position, const Vec2& size) {
    UiRect& rect = Child(parent, name).AddComponent<UiRect>();
    rect.Place(anchor, position, size);
    return rect;
}

UiImage& UiFactory::Image(SceneObject& parent, const std::string& name, const Vec2& anchor,
                          const Vec2& position, const Vec2& size, const Color& color) {
    UiRect& rect = Rect(parent, name, anchor, position, size);
    UiImage& image = rect.sceneObject().AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiImage& UiFactory::Backdrop(SceneObject& parent, const std::string& name, const Color& color) {
    UiRect& rect = Panel(parent, name);
    UiImage& image = rect.sceneObject().AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiText& UiFactory::Text(SceneObject& parent, const std::string& name, const Vec2& anchor,
                        const Vec2& position, const Vec2& size, const std::string& text, float fontSize,
                        const Color& color) {
    UiRect& rect = Rect(parent, name, anchor, position, size);
    UiText& label = rect.sceneObject().AddComponent<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

UiButton& UiFactory::Button(SceneObject& parent, const std::string& id, const Vec2& anchor,
                            const Vec2& position, const Vec2& size, const std::string& label,
                            const Color& color, std::function<void()> onClick, const Object& owner) {
    UiImage& image = Image(parent, id, anchor, position, size, color);
    SceneObject& object = image.sceneObject();
    UiButton& button = object.AddComponent<UiButton>();
    button.id = id;
    button.SetOnClick(std::move(onClick), owner);
    if (!label.empty()) {
        UiText& text =
            Text(object, id + ".label", Vec2(0.5f), Vec2(0.0f), size, label, size.y * 0.45f, kLabelColor);
        text.bold = true;
    }
    return button;
}

}  // namespace peekaboo
