/*
 * Assembles the tutorial screen as a tree: a full-canvas panel holding the shade and the card,
 * with both mode pages and one start button on the card. The view component sits on the panel and
 * gets references to the pages, so it can tell which one is showing. The caller gets the same
 * references in order to switch them. The panel and both pages are left inactive, so showing the
 * tutorial takes two activations: the panel and one page.
 */
#include "game/screens/TutorialScreenBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/screens/TutorialView.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

// Makes a page that fills the card, with a coloured title and centred text. Both pages occupy the
// same area, so each starts inactive and only one should be activated at a time. The name also
// prefixes the child objects: "TutorialHide" gives "TutorialHideTitle" and "TutorialHideText".
SceneObject& AddPage(SceneObject& card, const std::string& name, const std::string& title,
                     const std::string& lines, const Color& color) {
    SceneObject& page = UiFactory::Panel(card, name).sceneObject();
    UiFactory::Text(page, {.name = name + "Title",
                           .anchor = UiTheme::kTop,
                           .position = {0.0f, -110.0f},
                           .size = {820.0f, 130.0f},
                           .text = title,
                           .fontSize = UiTheme::kHeadingFont,
                           .color = color,
                           .bold = true});
    UiFactory::Text(page, {.name = name + "Text",
                           .position = {0.0f, 60.0f},
                           .size = {820.0f, 560.0f},
                           .text = lines,
                           .fontSize = 52.0f});
    page.SetActive(false);
    return page;
}

}  // namespace

TutorialScreenBuilder::Screen TutorialScreenBuilder::Build(SceneObject& canvas, std::function<void()> onLetgo,
                                                           const Object& owner) {
    using T = UiTheme;
    SceneObject& screen = UiFactory::Panel(canvas, "Tutorial").sceneObject();
    TutorialView& view = screen.AddComponent<TutorialView>();
    UiFactory::Backdrop(screen, "TutorialShade", T::kShade);
    SceneObject& card =
        UiFactory::Image(
            screen,
            {.name = "TutorialCard", .position = {0.0f, 80.0f}, .size = {920.0f, 1100.0f}, .color = T::kCard})
            .sceneObject();
    SceneObject& hidePage = AddPage(card, "TutorialHide", "HIDE",
                                    "Run and hide before\n"
                                    "the seeker looks!\n"
                                    "Stay out of its sight\n"
                                    "until the time is up.\n"
                                    "Touch caught friends\n"
                                    "to set them free.",
                                    T::kHideColor);
    SceneObject& seekPage = AddPage(card, "TutorialSeek", "SEEK",
                                    "Count to three,\n"
                                    "then hunt them down.\n"
                                    "Walk up to a hider\n"
                                    "right in front of you.\n"
                                    "Catch enough of them\n"
                                    "before the time is up.",
                                    T::kSeekColor);
    // TutorialView::Page reads the active flags of these two objects, so they must be the very
    // pages returned below.
    view.hideModePage = Ref<SceneObject>(&hidePage);
    view.seekModePage = Ref<SceneObject>(&seekPage);
    // The button belongs to the card rather than to a page, so one button and one callback serve
    // both modes. The owner ties the callback to the caller's lifetime.
    UiFactory::Button(card,
                      {.id = "letgo",
                       .anchor = T::kBottom,
                       .position = {0.0f, 130.0f},
                       .size = {520.0f, 160.0f},
                       .label = "LET'S GO",
                       .style = T::kGoButton,
                       .onClick = std::move(onLetgo)},
                      owner);
    // Hidden last, once the tree is complete.
    screen.SetActive(false);
    return Screen{Ref<TutorialView>(&view), Ref<SceneObject>(&hidePage), Ref<SceneObject>(&seekPage)};
}

}  // namespace peekaboo
