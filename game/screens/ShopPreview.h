#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

class Camera;

// Runs the shop's preview camera only while the shop is open: a closed shop costs no draw.
class ShopPreview : public Component {
  public:
    Ref<Camera> camera;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace peekaboo
