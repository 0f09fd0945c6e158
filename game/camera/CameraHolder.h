#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace peekaboo {

// A stand-alone mouse orbit viewer for looking around a scene while developing: the wheel zooms,
// either mouse button held orbits around `Holder`. Nothing in the game refers to it.
class CameraHolder : public Component {
  public:
    Ref<SceneObject> Holder;
    float currDistance = 5.0f;
    float xRotate = 250.0f;
    float yRotate = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float prevDistance = 0.0f;
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kMinDistance = 2.0f;
    static constexpr float kWheelFactor = -20.0f;
    // Axis input is scaled as if every frame lasted this long.
    static constexpr float kAxisStep = 0.02f;
    // The top-left corner keeps its buttons: orbiting does not start there (pixels at 200 dpi).
    static constexpr float kCornerWidth = 380.0f;
    static constexpr float kCornerHeight = 250.0f;
    static constexpr float kReferenceDpi = 200.0f;

    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;

  private:
    void Place();
};

}  // namespace peekaboo
