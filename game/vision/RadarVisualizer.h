#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

class Camera;
class Material;
class RenderTexture;
class Shader;

// Shows where the seeker can see, tested on the graphics card: a depth camera riding on the seeker
// draws its depth into a float texture, and the view material on the floor marks the points inside
// the view angle that no wall hides. This component feeds that material every frame.
class RadarVisualizer : public Component {
  public:
    Vec3 offset{0.0f};
    // Expected to be a child of this object, so it looks out wherever the visualiser is placed.
    Ref<Camera> depthRenderCamera;
    std::shared_ptr<RenderTexture> depthTexture;
    std::int32_t textureWith = 512;
    std::int32_t textureHeight = 256;
    // Half the view angle, in degrees: a floor point within this angle of the facing counts.
    float fov = 60.0f;
    std::shared_ptr<Shader> depthReplacementShader;
    std::shared_ptr<Material> materialView;
    bool isTargetAvailable = false;
    Ref<SceneObject> target;

    // A dead or missing target is ignored and the previous one kept.
    void SetTarget(Ref<SceneObject> newTarget);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct ShaderIds {
        int camPos;
        int depthTex;
        int fovCosine;
        int vMat;
        int vpMat;
    };
    static const ShaderIds& Ids();
};

}  // namespace peekaboo
