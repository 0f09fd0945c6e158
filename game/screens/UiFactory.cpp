/*
 * Builds the screens' elements, each as a new child object with a UiRect and, where needed, an
 * image, text or button component on the same object. The larger builders rest on the smaller: a
 * button is an image with a click handler and a child text, and images and texts start from a
 * placed rect.
 */
#include "game/screens/UiFactory.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Font.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace peekaboo {

namespace {

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent);
}

}  // namespace

UiRect& UiFactory::Panel(SceneObject& parent, const std::string& name) {
    UiRect& rect = Child(parent, name).AddComponent<UiRect>();
    rect.StretchToParent();
    return rect;
}

UiRect& UiFactory::Rect(SceneObject& parent, const RectOptions& options) {
    UiRect& rect = Child(parent, options.name).AddComponent<UiRect>();
    rect.Place(options.anchor, options.position, options.size);
    return rect;
}

UiImage& UiFactory::Image(SceneObject& parent, const ImageOptions& options) {
    // The braces fill RectOptions by position, so name, anchor, position and size must stay in the
    // order that struct declares them.
    UiRect& rect = Rect(parent, {options.name, options.anchor, options.position, options.size});
    UiImage& image = rect.sceneObject().AddComponent<UiImage>();
    image.color = options.color;
    image.sprite = options.sprite;
    image.raycastTarget = options.raycastTarget;
    return image;
}

// Touch catching is left at UiImage's own default here; unlike Image, no option sets it.
UiImage& UiFactory::Backdrop(SceneObject& parent, const std::string& name, const Color& color) {
    UiRect& rect = Panel(parent, name);
    UiImage& image = rect.sceneObject().AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiText& UiFactory::Text(SceneObject& parent, const TextOptions& options) {
    UiRect& rect = Rect(parent, {options.name, options.anchor, options.position, options.size});
    UiText& label = rect.sceneObject().AddComponent<UiText>();
    label.text = options.text;
    label.fontSize = options.fontSize;
    label.color = options.color;
    label.bold = options.bold;
    label.alignment = options.alignment;
    // Has to follow the font size assignment, because the rim and shadow are derived from it.
    if (options.overView) OutlineOverView(label);
    return label;
}

// Size 56 gives a rim of 2.8 and a shadow of 3.36; below size 40 the rim stays at 2. Both are
// worked out once, so a later change of fontSize does not alter them.
void UiFactory::OutlineOverView(UiText& text) {
    text.outlineColor = UiTheme::kTextRim;
    text.outlineWidth = std::max(2.0f, text.fontSize * 0.05f);
    text.shadowColor = UiTheme::kTextShadow;
    text.shadowOffset = Vec2(std::max(2.0f, text.fontSize * 0.06f));
}

// Options come by value so that the click handler can be moved out; the id and label are still
// read after that.
UiButton& UiFactory::Button(SceneObject& parent, ButtonOptions options, const Object& owner) {
    UiImage& image = Image(parent, {.name = options.id,
                                    .anchor = options.anchor,
                                    .position = options.position,
                                    .size = options.size,
                                    .color = options.style.face,
                                    .sprite = options.sprite});
    SceneObject& object = image.sceneObject();
    UiButton& button = object.AddComponent<UiButton>();
    button.id = options.id;
    button.SetOnClick(std::move(options.onClick), owner);
    if (!options.label.empty()) {
        // A label too long for its button is set smaller, so it keeps clear of the edges.
        float fontSize = options.size.y * options.style.labelScale;
        // Measured in bold, as the label is drawn. For a 220 by 100 button at scale 0.45 the size
        // starts at 45 and the room is 189.2; a label measuring 200 is set at about 42.6. With no
        // font the size stays as it was.
        if (const Font* font = Font::Default(true)) {
            const float width = font->MeasureLine(options.label, fontSize);
            const float room = options.size.x * kLabelRoom;
            if (width > room && width > 0.0f) fontSize *= room / width;
        }
        Text(object, {.name = options.id + ".label",
                      .size = options.size,
                      .text = options.label,
                      .fontSize = fontSize,
                      .color = options.style.label,
                      .bold = true});
    }
    return button;
}

}  // namespace peekaboo
