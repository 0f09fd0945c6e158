/*
 * Assembles the settings panel in code and wires its buttons to a SettingsController. The panel is
 * switched off before the controller is added, then the shade, the card and the card's contents
 * are made and the controller's references filled in. Each switch is one button carrying two
 * pictures, on and off, and the controller shows one of them. A separate hotkey object goes beside
 * the panel on the canvas, and the caller gets a reference to the controller.
 */
#include "game/screens/SettingsScreenBuilder.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/content/UiSprites.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SettingsHotkey.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

// Shared by the button and the track drawn on it, so the picture covers the whole touch area.
const Vec2 kSwitchSize{240.0f, 120.0f};

// One picture of a switch: the track in its colour, the knob at its end and the word on the other.
SceneObject& SwitchPicture(SceneObject& button, const std::string& name, bool on) {
    SceneObject& picture = UiFactory::Panel(button, name).sceneObject();
    // The track and knob ignore touches, so a press on them reaches the button they are drawn on.
    UiFactory::Image(picture, {.name = name + "Track",
                               .size = kSwitchSize,
                               .color = on ? UiTheme::kGoColor : UiTheme::kOffColor,
                               .sprite = UiSprites::kPill,
                               .raycastTarget = false});
    // On puts the knob at +60 and the word at -50; off mirrors both. The knob's outer edge lies at
    // 60 + 50 = 110, which leaves 10 units inside the track's half width of 120.
    const float side = on ? 1.0f : -1.0f;
    UiFactory::Image(picture, {.name = name + "Knob",
                               .position = {side * 60.0f, 0.0f},
                               .size = {100.0f, 100.0f},
                               .color = UiTheme::kText,
                               .sprite = UiSprites::kDisc,
                               .raycastTarget = false});
    UiFactory::Text(picture, {.name = name + "Word",
                              .position = {-side * 50.0f, 0.0f},
                              .size = {120.0f, 100.0f},
                              .text = on ? "ON" : "OFF",
                              .fontSize = UiTheme::kSmallFont,
                              .color = on ? UiTheme::kText : UiTheme::kDimText,
                              .bold = true});
    return picture;
}

// The two pictures of one switch, handed back so that Build can store them in the controller's
// fields.
struct SwitchRow {
    SceneObject* on;
    SceneObject* off;
};

SwitchRow AddSwitchRow(SceneObject& card, const std::string& label, const std::string& id, float y,
                       std::function<void()> onClick, const Object& owner) {
    UiFactory::Text(card, {.name = label + "Label",
                           .position = {-150.0f, y},
                           .size = {380.0f, 120.0f},
                           .text = label,
                           .fontSize = 68.0f,
                           .alignment = TextAlignment::MiddleLeft});
    // The button has no label of its own, since the pictures carry the words. One click handler
    // serves both states because the controller toggles the stored value.
    UiButton& button = UiFactory::Button(card,
                                         {.id = id,
                                          .position = {200.0f, y},
                                          .size = kSwitchSize,
                                          .style = UiTheme::kQuietButton,
                                          .sprite = UiSprites::kPill,
                                          .onClick = std::move(onClick)},
                                         owner);
    // Both pictures are made here; which one shows is settled by ShowPair when the panel is
    // enabled.
    SceneObject& on = SwitchPicture(button.sceneObject(), label + "On", true);
    SceneObject& off = SwitchPicture(button.sceneObject(), label + "Off", false);
    return SwitchRow{&on, &off};
}

}  // namespace

Ref<SettingsController> SettingsScreenBuilder::Build(SceneObject& canvas, std::shared_ptr<AudioMixer> mixer) {
    using T = UiTheme;
    // Comes before the elements below, which refer to sprites by name.
    UiSprites::Register();
    SceneObject& screen = UiFactory::Panel(canvas, "SettingsView").sceneObject();
    // Built asleep: waking is what re-applies the switches.
    screen.SetActive(false);
    // Added while the object is inactive, so OnEnable waits for the first opening, when the card
    // and switch fields have been filled. Adding it to an active object would run OnEnable with
    // those fields still unset.
    SettingsController& view = screen.AddComponent<SettingsController>();
    view.audioMixer = std::move(mixer);
    // The click handlers capture this reference by value, because they run long after Build and
    // its locals are gone.
    Ref<SettingsController> settings(&view);

    // Takes every touch: nothing under the panel reacts while the game stands still.
    UiFactory::Backdrop(screen, "SettingsShade", T::kShade);
    UiImage& cardImage =
        UiFactory::Image(screen, {.name = "SettingsCard", .size = {820.0f, 980.0f}, .color = T::kSolidCard});
    SceneObject& card = cardImage.sceneObject();
    view.card = Ref<UiRect>(cardImage.rect());
    // The text here is only a starting value: OpenMe writes the title at each opening.
    view.title = Ref<UiText>(&UiFactory::Text(card, {.name = "SettingsTitle",
                                                     .anchor = T::kTop,
                                                     .position = {0.0f, -100.0f},
                                                     .size = {760.0f, 130.0f},
                                                     .text = "SETTINGS",
                                                     .fontSize = T::kHeadingFont,
                                                     .color = T::kGold,
                                                     .bold = true}));

    const SwitchRow sound = AddSwitchRow(
        card, "Sound", "settings.sound", 200.0f, [settings] { settings->OnClickSound(); }, view);
    view._soundOn = Ref<SceneObject>(sound.on);
    view._soundOff = Ref<SceneObject>(sound.off);
    const SwitchRow music = AddSwitchRow(
        card, "Music", "settings.music", 30.0f, [settings] { settings->OnClickMusic(); }, view);
    view._musicOn = Ref<SceneObject>(music.on);
    view._musicOff = Ref<SceneObject>(music.off);

    UiFactory::Button(card,
                      {.id = "settings.policy",
                       .position = {0.0f, -140.0f},
                       .size = {600.0f, 110.0f},
                       .label = "PRIVACY POLICY",
                       .onClick = [settings] { settings->OpenPolicy(); }},
                      view);
    // Closing goes through OpenMe rather than just hiding the object, since hiding alone would
    // leave the game clock stopped.
    UiFactory::Button(card,
                      {.id = "settings.close",
                       .anchor = T::kBottom,
                       .position = {0.0f, 70.0f},
                       .size = {520.0f, 140.0f},
                       .label = "CLOSE",
                       .style = T::kGoButton,
                       .onClick = [settings] { settings->OpenMe(false); }},
                      view);

    // A child of the canvas and not of the panel: under the inactive panel its Update would not
    // run, and Escape could not open the settings.
    SceneObject& key = canvas.scene().CreateObject("SettingsHotkey", &canvas);
    key.AddComponent<SettingsHotkey>().settings = settings;
    return settings;
}

}  // namespace peekaboo
