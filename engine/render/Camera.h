#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace peekaboo {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// Looks along its object's forward (+Z) with +Y up. Camera space is left-handed like the world:
// x right, y up, z forward, so a point in front of the camera has a positive camera-space z. The
// projection maps camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far).
// Every enabled camera is drawn each frame: those with a target texture first, so the screen's
// materials sample this frame's pictures, then those drawing to the screen; lowest depth first in
// each group. A camera clears to its background colour, also into a float texture, where a depth
// view's "nothing here" is the red channel's value (set it to a far distance).
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;
    // Moves the eye by this much in its own frame when drawing, leaving the object where it is:
    // for shakes and bumps that gameplay must not see.
    Vec3 viewOffset{0.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn, one bit per layer
    bool useFog = true;
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: set explicitly, else the target texture's, else the screen's.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Draws every opaque object with this shader instead of its material's (the material's values
    // still apply). Transparent objects, particles and texts hide nothing and are left out. The tag
    // is kept for the record: shaders carry no tags, so every opaque object is drawn whatever it says.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& replacementShader() const { return replacementShader_; }
    const std::string& replacementTag() const { return replacementTag_; }

    // World to camera space (the inverse of the object's position and rotation; scale ignored).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    // x, y in [0, 1] across the view (origin bottom-left), z the distance in front of the camera.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // A point at distance z in front of the camera for viewport coordinates x, y.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    // The first enabled camera on an object tagged "MainCamera", or none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

  private:
    float aspectOverride_ = 0.0f;
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
};

}  // namespace peekaboo
