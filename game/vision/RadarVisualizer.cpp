/*
 * Awake creates the depth texture and ties it to the camera and the view material; Update then
 * copies the target's pose and passes the camera's position, facing and matrices to that material.
 * The camera and material are used unchecked, so both must be assigned before Awake runs.
 * OnDestroy releases the texture.
 */
#include "game/vision/RadarVisualizer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace peekaboo {

namespace {

// A facing with no horizontal part (looking straight down or up) has no direction on the ground.
Vec2 GroundFacing(const Vec3& forward) {
    // The length test avoids dividing by almost zero; the zero vector stands for no facing.
    const Vec2 flat(forward.x, forward.z);
    const float length = glm::length(flat);
    return length > 1e-5f ? flat / length : Vec2(0.0f);
}

}  // namespace

const RadarVisualizer::ShaderIds& RadarVisualizer::Ids() {
    // Looked up once, on the first call. The initialisers must keep the order of the fields in
    // ShaderIds.
    static const ShaderIds ids{Shader::PropertyToID("_CamPos"), Shader::PropertyToID("_DepthTex"),
                               Shader::PropertyToID("_FovCosine"), Shader::PropertyToID("_V_Mat"),
                               Shader::PropertyToID("_VP_Mat")};
    return ids;
}

void RadarVisualizer::SetTarget(Ref<SceneObject> newTarget) {
    if (!newTarget) return;
    target = newTarget;
    isTargetAvailable = true;
}

void RadarVisualizer::Awake() {
    depthTexture =
        std::make_shared<RenderTexture>(textureWith, textureHeight, 16, RenderTextureFormat::RFloat);
    depthTexture->filterMode = FilterMode::Bilinear;
    depthTexture->Create();
    depthRenderCamera->targetTexture = depthTexture;
    if (depthReplacementShader) depthRenderCamera->SetReplacementShader(depthReplacementShader, "");
    materialView->SetTexture(Ids().depthTex, depthTexture);
}

void RadarVisualizer::Update() {
    Transform& self = transform();
    // Only a live target is followed; one destroyed since SetTarget leaves the visualiser where it is.
    if (isTargetAvailable && target) {
        // The offset is added unrotated, so it does not swing round as the target turns.
        self.SetLocalPosition(target->transform().localPosition() + offset);
        self.SetLocalRotation(target->transform().localRotation());
    }

    // The active render texture is shared state, so it is remembered here and put back at the end.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(depthTexture.get());
    const Transform& eye = depthRenderCamera->transform();
    const Vec3 p = eye.position();
    const Vec2 h = GroundFacing(eye.forward());
    // Read after the move above, so a camera that is a child of this object yields this frame's
    // view.
    const Mat4 view = depthRenderCamera->worldToCameraMatrix();
    const ShaderIds& ids = Ids();
    // Ground position in the first two components, unit ground facing in the last two.
    materialView->SetVector(ids.camPos, Vec4(p.x, p.z, h.x, h.y));
    // No halving here, as fov is already the half angle: 60 degrees gives 0.5.
    materialView->SetFloat(ids.fovCosine, std::cos(fov * math::kDeg2Rad));
    materialView->SetMatrix(ids.vMat, view);
    materialView->SetMatrix(ids.vpMat, depthRenderCamera->projectionMatrix() * view);
    RenderTexture::SetActive(previous);
}

void RadarVisualizer::OnDestroy() {
    // The texture is null if Awake never ran.
    if (depthTexture && depthTexture->IsCreated()) depthTexture->Release();
}

}  // namespace peekaboo
