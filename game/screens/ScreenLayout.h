#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace peekaboo {

class Object;
class SceneObject;
class LoseView;
class PlayView;
class StartView;
class TutorialView;
class UiText;
class VirtualJoystick;
class WinView;
class DragEvent;

// The match scene's screens laid out on the portrait canvas. Each builder makes one screen under
// `canvas`, already wired to its own elements; the scene connects the screens to the match.
class ScreenLayout {
  public:
    struct StartButtons {
        std::function<void()> onHide;
        std::function<void()> onSeek;
        // The shop and the settings panel come later: their buttons are in place and open nothing.
        std::function<void()> onShop;
        std::function<void()> onSettings;
    };

    // The group shown before a match, the shop button inside it.
    struct StartScreen {
        Ref<StartView> view;
        Ref<SceneObject> shopButton;
    };
    static StartScreen BuildStart(SceneObject& canvas, const StartButtons& buttons, const Object& owner);

    struct PlayScreen {
        Ref<PlayView> view;
        Ref<DragEvent> dragArea;
        Ref<VirtualJoystick> joystick;
    };
    static PlayScreen BuildPlay(SceneObject& canvas);

    static Ref<WinView> BuildWin(SceneObject& canvas);
    static Ref<LoseView> BuildLose(SceneObject& canvas);

    struct TutorialScreen {
        Ref<TutorialView> view;
        Ref<SceneObject> hidePage;
        Ref<SceneObject> seekPage;
    };
    static TutorialScreen BuildTutorial(SceneObject& canvas, std::function<void()> onLetgo,
                                        const Object& owner);

    // A full-screen, invisible catcher of every touch, hidden until needed.
    static Ref<SceneObject> BuildBlocker(SceneObject& canvas);
    static Ref<UiText> BuildFrameRate(SceneObject& canvas);
    // The current toast notice, near the bottom of the screen.
    static void BuildToast(SceneObject& canvas);
};

}  // namespace peekaboo
