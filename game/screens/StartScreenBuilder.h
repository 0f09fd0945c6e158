#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace peekaboo {

class Object;
class SceneObject;
class StartView;

// The start screen: level number, coin balance, the two mode buttons, the shop and the settings.
class StartScreenBuilder {
  public:
    struct Buttons {
        std::function<void()> onHide;
        std::function<void()> onSeek;
        std::function<void()> onShop;
        std::function<void()> onSettings;
    };

    // The group shown before a match, the shop button inside it.
    struct Screen {
        Ref<StartView> view;
        Ref<SceneObject> shopButton;
    };
    static Screen Build(SceneObject& canvas, const Buttons& buttons, const Object& owner);
};

}  // namespace peekaboo
