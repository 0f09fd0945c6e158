#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class UiText;

// Draws the current toast notice, if any, over the screens.
class ToastView : public Component {
  public:
    Ref<SceneObject> panel;
    Ref<UiText> text;

    void Update() override;
};

}  // namespace peekaboo
