#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace peekaboo {

// Text placed in the 3D scene at its object's position: floating labels and effects over
// characters. Drawn in the object's XY plane, or turned to face the camera.
class WorldText : public Component {
  public:
    std::string text;
    float characterSize = 0.25f;  // height of a line in world units, before the object's scale
    Color color = colors::kWhite;
    bool faceCamera = true;

    enum class Alignment { Left, Center, Right };
    Alignment alignment = Alignment::Center;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace peekaboo
