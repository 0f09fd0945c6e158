#pragma once

#include "engine/core/Ref.h"

namespace peekaboo {

class SceneObject;
class UiText;

// What lies over every screen: the toast, the input blocker and the frame-rate counter.
class OverlayBuilder {
  public:
    // A full-screen, invisible catcher of every touch, hidden until needed.
    static Ref<SceneObject> BuildBlocker(SceneObject& canvas);
    static Ref<UiText> BuildFrameRate(SceneObject& canvas);
    // The current toast notice, near the bottom of the screen.
    static void BuildToast(SceneObject& canvas);
};

}  // namespace peekaboo
