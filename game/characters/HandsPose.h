#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class ClipPlayer;

// Poses the first-person fists from their walk clip: while it plays they bob and sway with each
// step and settle when it stops; a swing throws them forward and back (a catch).
class HandsPose : public Component {
  public:
    static constexpr float kBobHeight = 0.035f;
    static constexpr float kSway = 0.025f;
    static constexpr float kSwingSeconds = 0.3f;
    static constexpr float kSwingReach = 0.3f;
    static constexpr float kSwingPitch = -25.0f;

    Ref<ClipPlayer> clip;

    void Swing();
    void Start() override;
    void LateUpdate() override;

    bool swinging() const { return swingLeft_ > 0.0f; }

  private:
    Vec3 rest_{0.0f};
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float walk_ = 0.0f;  // 0 standing to 1 walking, eased
    float phase_ = 0.0f;
    float swingLeft_ = 0.0f;
};

}  // namespace peekaboo
