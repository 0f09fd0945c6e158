#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace peekaboo {

class Object;
class SceneObject;
class TutorialView;

// The tutorial card with its two pages (one a mode) and the button that starts the match.
class TutorialScreenBuilder {
  public:
    struct Screen {
        Ref<TutorialView> view;
        Ref<SceneObject> hidePage;
        Ref<SceneObject> seekPage;
    };
    static Screen Build(SceneObject& canvas, std::function<void()> onLetgo, const Object& owner);
};

}  // namespace peekaboo
