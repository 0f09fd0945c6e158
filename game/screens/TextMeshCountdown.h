#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class WorldText;

// A countdown text standing in the 3D scene that keeps its back to the camera's view, so it reads
// the right way round from wherever the camera looks.
class TextMeshCountdown : public Component {
  public:
    Ref<SceneObject> cameraTransform;
    Ref<WorldText> textMesh;

    void Update() override;
    // `anim` is accepted for the display's signature and changes nothing.
    void SetCoutdownTime(int second, bool anim);
};

}  // namespace peekaboo
