#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

// The page shown the first time each mode is picked; its start button starts the match. The match
// controller shows and hides the panel and its two pages.
class TutorialView : public Component {
  public:
    Ref<SceneObject> hideModePage;
    Ref<SceneObject> seekModePage;

    bool IsOpen() const { return sceneObject().ActiveInHierarchy(); }
    // "hide", "seek", or nullptr while the panel is closed.
    const char* Page() const;
};

}  // namespace peekaboo
