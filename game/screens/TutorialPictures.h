#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class SceneObject;
class UiRect;

// Pictures under a tutorial page's text: the joystick with its knob going round ("MOVE") and a
// fingertip dragging across the screen ("LOOK"), both moving in real time so they read as gestures.
class TutorialPictures : public Component {
  public:
    static constexpr float kKnobReach = 32.0f;
    static constexpr float kDragReach = 150.0f;
    static constexpr float kCycleSeconds = 1.6f;

    Ref<UiRect> knob;
    Ref<UiRect> finger;

    // Adds both pictures to `page`, in the page's accent colour.
    static Ref<TutorialPictures> Add(SceneObject& page, const Vec4& accent);

    void Update() override;
};

}  // namespace peekaboo
