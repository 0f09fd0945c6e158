#pragma once

#include "engine/render/gles/Gl.h"

#include <memory>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/gles/GlesShaderCache.h"

namespace peekaboo {

class Camera;
class Mesh;
class MeshRenderer;
class Texture;
struct RenderSettings;

// The OpenGL ES 3.0 back end, drawing into a window's context. Per frame: every enabled camera in
// depth order into its target texture or the screen (meshes, then particles and world text), then
// the UI overlay over the screen, then the frame is shown. Card copies are made when first drawn
// and remade when their CPU side has changed; buffers are reused, so a steady frame allocates
// nothing.
class GlesDevice : public GraphicsDevice {
  public:
    // Nullptr, with the reason in the log, when the context lacks what the renderer needs.
    static std::unique_ptr<GlesDevice> Create(std::shared_ptr<Window> window);
    ~GlesDevice() override;

    const char* name() const override { return "gles"; }
    bool CreateRenderTexture(RenderTexture& texture) override;
    void RenderFrame(RenderSystem& scene) override;
    bool ReadScreenPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    Window& window() { return *window_; }
    // Keeps a copy of every frame for ReadScreenPixels (tests and benchmarks), not just the one a
    // screenshot asks for.
    void SetReadBackEveryFrame(bool on) { readBackEveryFrame_ = on; }
    // Samples of the screen's drawing (1: none); chosen at start-up from what the driver offers.
    int screenSamples() const { return samples_; }
    // Asks for up to this many samples a pixel on screen from the next frame (1 turns it off).
    void SetScreenSamples(int samples);
    bool shadowMapReady() const { return shadowTexture_ != 0; }

  protected:
    void DestroyNative(const GpuResource& resource) override;

  private:
    explicit GlesDevice(std::shared_ptr<Window> window);
    bool Init();
    // After the window's context was lost: forgets every object of the dead context and makes the
    // renderer's own again; meshes, textures and targets follow when next drawn.
    bool RemakeAfterContextLoss();

    void DrawCamera(RenderSystem& scene, const CameraDraws& draws, bool cleared);
    void DrawShadowMap(const ShadowDraws& shadow);
    void DrawCasters(const std::vector<DrawItem>& casters, const GlesProgram& program);
    bool MakeDepthTarget(bool compared, GLuint& texture, GLuint& framebuffer);
    bool EnsureShadowMap();
    bool EnsureStaticShadowMap();
    // The framebuffer screen cameras and the overlay draw into: the multisampled one, or the window.
    GLuint ScreenTarget(int width, int height);
    // Binds the screen's framebuffer with the viewport and scissor of the game's area on it.
    void BindScreen();
    void ReleaseScreenTarget();
    void Draw(const DrawItem& item, bool replacement);
    // GL state set through these is remembered, so a draw that needs nothing new sets nothing.
    void UseProgram(const GlesProgram& program);
    void BindMesh(const Mesh& mesh);
    void ResetState();
    void DrawSprites(const SpriteBatch& batch, const Mat4& viewProj, bool depthTest);
    void SetCameraUniforms(const GlesProgram& program) const;
    void SetProperties(const GlesProgram& program, const Material& material,
                       const MaterialPropertyBlock& overrides);
    void ApplyBlend(BlendMode blend, bool depthWrite);

    bool UploadMesh(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    void ReadBack(int width, int height);

    // Shared with whoever shows it (the engine): the context must outlive this device's objects.
    std::shared_ptr<Window> window_;
    std::unique_ptr<GlesShaderCache> shaders_;
    GLuint white_ = 0;
    GLuint spriteVao_ = 0;
    GLuint spriteVbo_ = 0;
    GLuint spriteIbo_ = 0;
    size_t spriteVboBytes_ = 0;
    size_t spriteIboBytes_ = 0;
    bool floatTargets_ = false;
    bool floatLinear_ = false;
    bool readBackEveryFrame_ = false;
    bool broken_ = false;  // the context was lost and could not be made again

    // The sun's depth map, and the matrix from world space to its texture coordinates and depth.
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    bool shadowFailed_ = false;
    // The static casters' depth, drawn when their key changes and copied in every frame.
    GLuint staticShadowFbo_ = 0;
    GLuint staticShadowTexture_ = 0;
    bool staticShadowFailed_ = false;
    std::uint64_t staticShadowKey_ = 0;
    Mat4 shadowMatrix_{1.0f};
    float shadowStrength_ = 0.0f;

    // Multisampled screen drawing, resolved into the window at the end of a frame.
    int maxSamples_ = 1;
    int samples_ = 1;
    GLuint screenTarget_ = 0;
    ScreenArea screenArea_;
    GLuint msaaFbo_ = 0;
    GLuint msaaColor_ = 0;
    GLuint msaaDepth_ = 0;
    int msaaWidth_ = 0;
    int msaaHeight_ = 0;
    bool resolveChecked_ = false;

    // The camera being drawn.
    Mat4 view_{1.0f};
    Mat4 viewProj_{1.0f};
    Vec3 cameraPos_{0.0f};
    Vec4 fogColor_{0.0f};
    Vec2 fogRange_{0.0f};
    const RenderSettings* settings_ = nullptr;

    std::vector<float> staging_;
    std::vector<std::uint32_t> stagingIndices_;
    // What the last draws left set (-1: unknown).
    std::uint64_t cameraSerial_ = 0;
    const GlesProgram* currentProgram_ = nullptr;
    GLuint currentVao_ = 0;
    const GlesProgram* propertiesProgram_ = nullptr;
    const Material* propertiesMaterial_ = nullptr;
    const MaterialPropertyBlock* propertiesOverrides_ = nullptr;
    int blend_ = -1;
    int depthMask_ = -1;
    int cullFace_ = -1;
    std::vector<std::uint8_t> frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

}  // namespace peekaboo
