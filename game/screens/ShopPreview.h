#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class Camera;
class Turntable;

// Runs the shop's preview camera only while the shop is open (a closed shop costs no draw), and
// turns the model to face the player a little from the side each time the shop opens.
class ShopPreview : public Component {
  public:
    Ref<Camera> camera;
    Ref<Turntable> turntable;
    // The camera looks along +Z, so a model turned 180 degrees faces it.
    float openingYaw = 130.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace peekaboo
