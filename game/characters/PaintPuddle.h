#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class Renderer;

// A paint puddle on the floor: a character inside leaves no prints; one walking out starts a fresh
// trail of footprints in the puddle's colour.
class PaintPuddle : public Component {
  public:
    Ref<Renderer> renderer;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fadeDuration = 5.0f;
    float stickDuration = 3.0f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace peekaboo
