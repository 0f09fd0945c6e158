/*
 * Draws the frames of a RenderSystem into a window through OpenGL, uploading meshes and images
 * when a draw first needs them. Create builds the device and Init makes its own GL objects;
 * RenderFrame then draws the shadow map, the cameras in order and the overlay, resolves the
 * samples and swaps. Draw and DrawSprites skip GL calls by comparing with cached members, so code
 * that changes that state directly must update or reset those members too. A failed shadow map or
 * multisampled target only turns that feature off, while a failed Init stops the drawing.
 */
#include "engine/render/gles/GlesDevice.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneSprites.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldText.h"
#include "engine/render/gles/GlesResources.h"

namespace peekaboo {

namespace {

constexpr int kWantedSamples = 4;
const MaterialPropertyBlock kNoOverrides;
// Both shadow maps take this size; the static one is blitted onto the other over the same
// rectangle, so the two must stay equal.
constexpr int kShadowMapSize = 1024;

GLenum Topology(MeshTopology t) {
    switch (t) {
        case MeshTopology::Lines:
            return GL_LINES;
        case MeshTopology::Points:
            return GL_POINTS;
        default:
            return GL_TRIANGLES;
    }
}

}  // namespace

// Null when there is no window or Init fails. In the second case the half-made device is destroyed
// on return, and the destructor skips the names that were not made.
std::unique_ptr<GlesDevice> GlesDevice::Create(std::shared_ptr<Window> window) {
    if (!window) return nullptr;
    std::unique_ptr<GlesDevice> device(new GlesDevice(std::move(window)));
    if (!device->Init()) return nullptr;
    return device;
}

GlesDevice::GlesDevice(std::shared_ptr<Window> window) : window_(std::move(window)) {}

GlesDevice::~GlesDevice() {
    // Another device's window may have made its own context current meanwhile.
    window_->MakeCurrent();
    // Everything from here to the shader cache deletes GL objects, which acts on whichever context
    // is current, so it has to run after MakeCurrent and before the window is let go.
    ReleaseAll();
    if (white_) glDeleteTextures(1, &white_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
    if (spriteIbo_) glDeleteBuffers(1, &spriteIbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (staticShadowFbo_) glDeleteFramebuffers(1, &staticShadowFbo_);
    if (staticShadowTexture_) glDeleteTextures(1, &staticShadowTexture_);
    ReleaseScreenTarget();
    shaders_.reset();
    window_.reset();  // the context goes last, unless the engine still shows the window
}

// Runs once from Create and again after a context loss. It overwrites the GL names without
// deleting old ones, so they must be 0 or already meaningless when it starts.
bool GlesDevice::Init() {
    const bool gles = window_->isGles();
    Log::Info("Renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Desktop GL has float targets and their filtering in its core, while GLES offers them as
    // extensions. CreateRenderTexture refuses RFloat without the first and passes the second on to
    // MakeTarget.
    floatTargets_ = !gles || GlHasExtension("GL_EXT_color_buffer_float");
    floatLinear_ = !gles || GlHasExtension("GL_OES_texture_float_linear");
    if (!shaders_) shaders_ = std::make_unique<GlesShaderCache>(gles, "shaders");
    // These two are required because Draw falls back to Lit for items without a shader and every
    // sprite uses Sprite. Building them here makes a broken install fail at start-up instead of
    // drawing nothing later.
    if (!shaders_->Get("Lit") || !shaders_->Get("Sprite")) {
        Log::Error("The renderer's shaders do not build; no window drawing");
        return false;
    }

    // A single white texel stands in wherever a texture is missing, since multiplying by white
    // leaves a colour as it is. RenderFrame also probes this texture to detect a lost context.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteIbo_);
    // The vertex array records the index buffer binding and the attribute layout, so DrawSprites
    // only has to bind the array. The attribute numbers 0, 1 and 2 are position, uv and colour.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // The colour's four bytes are normalised, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
#ifdef GL_PROGRAM_POINT_SIZE
    if (!gles) glEnable(GL_PROGRAM_POINT_SIZE);  // always on in GLES; only the desktop fallback asks
#endif
    glFrontFace(GL_CW);  // front faces wind clockwise, seen from the front
    glCullFace(GL_BACK);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples_ = std::max(1, static_cast<int>(maxSamples));
    // After a context loss this asks for the full count again, even if an earlier failure had
    // lowered it to 1.
    SetScreenSamples(kWantedSamples);
    Log::Info("Screen drawing with {} samples a pixel", samples_);
    return true;
}

void GlesDevice::SetScreenSamples(int samples) {
    // With 4 wanted and a driver limit of 2 this gives 2; a request of 0 gives 1, which means no
    // multisampling. Dropping the target makes ScreenTarget build one with the new count when it
    // is next called.
    samples_ = std::clamp(samples, 1, maxSamples_);
    ReleaseScreenTarget();
}

void GlesDevice::ReleaseScreenTarget() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaWidth_ = msaaHeight_ = 0;
}

// Returns the framebuffer the screen is drawn into, where 0 is the window itself. The multisampled
// target is kept between frames and remade only when the window's size changes or SetScreenSamples
// has dropped it.
GLuint GlesDevice::ScreenTarget(int width, int height) {
    if (samples_ <= 1 || width <= 0 || height <= 0) return 0;
    if (msaaFbo_ && msaaWidth_ == width && msaaHeight_ == height) return msaaFbo_;
    ReleaseScreenTarget();
    // A resolve needs the same format on both sides: alpha only where the window has it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowAlpha = 0;
#ifdef GL_BACK_LEFT
    // The window's own colour buffer goes by a different name in each API when its attachments are
    // queried: GL_BACK in GLES, GL_BACK_LEFT on the desktop.
    const GLenum back = window_->isGles() ? GL_BACK : GL_BACK_LEFT;
#else
    const GLenum back = GL_BACK;  // a GLES-only build has no desktop context
#endif
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &windowAlpha);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, windowAlpha > 0 ? GL_RGBA8 : GL_RGB8, width,
                                     height);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("No multisampled screen target ({} samples); drawing without", samples_);
        ReleaseScreenTarget();
        // Lowering the count makes later frames return 0 at the top instead of trying, and
        // warning, again every frame.
        samples_ = 1;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    msaaWidth_ = width;
    msaaHeight_ = height;
    return msaaFbo_;
}

// A depth texture of the shadow map's size with a framebuffer drawing into it alone; false, with
// nothing left behind, where the driver cannot draw into such a texture.
bool GlesDevice::MakeDepthTarget(bool compared, GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Storage only, with no pixels supplied. Both maps share this depth format because a depth
    // blit requires the formats to match.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // The map the shaders sample compares in hardware and filters; the cached one is only copied.
    const GLint filter = compared ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (compared) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; otherwise
    // some drivers report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
    }
    return complete;
}

// Makes the map on first use and remembers a failure, so a driver that cannot do it is asked, and
// the warning logged, only once. A context loss clears that memory.
bool GlesDevice::EnsureShadowMap() {
    if (shadowTexture_) return true;
    if (shadowFailed_) return false;
    if (!MakeDepthTarget(true, shadowTexture_, shadowFbo_)) {
        Log::Warning("No shadow map on this driver; the sun casts no shadows");
        shadowFailed_ = true;
        return false;
    }
    return true;
}

bool GlesDevice::EnsureStaticShadowMap() {
    if (staticShadowTexture_) return true;
    if (staticShadowFailed_) return false;
    if (!MakeDepthTarget(false, staticShadowTexture_, staticShadowFbo_)) {
        // Then the static casters are drawn into the shadow map every frame, as the others.
        staticShadowFailed_ = true;
        return false;
    }
    // A new map holds no casters yet. Resetting the key makes DrawShadowMap see a difference from
    // the scene's nonzero key and fill the map before copying it.
    staticShadowKey_ = 0;
    return true;
}

// Draws into whichever framebuffer is bound, with the given program already in use and its light
// matrix set. Meshes without vertices are skipped, as are lines and points.
void GlesDevice::DrawCasters(const std::vector<DrawItem>& casters, const GlesProgram& program) {
    for (const DrawItem& d : casters) {
        if (!UploadMesh(*d.mesh)) continue;
        const SubMesh& sub = d.mesh->subMesh(d.subMesh);
        if (sub.topology != MeshTopology::Triangles) continue;
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(d.model));
        BindMesh(*d.mesh);
        // With an index buffer bound, the last argument is a byte offset: a sub-mesh starting at
        // index 36 begins at byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(d.firstIndex * sizeof(std::uint32_t)));
        ++lastFrame_.drawCalls;
    }
}

void GlesDevice::DrawShadowMap(const ShadowDraws& shadow) {
    // Strength stays 0 through each early return below, so a frame without a finished map is lit
    // without shadows rather than with an old map. It gets its real value on the last line.
    shadowStrength_ = 0.0f;
    if (!shadow.enabled || !EnsureShadowMap()) return;
    const GlesProgram* program = shaders_->Get("ShadowDepth");
    if (!program) return;
    shadowMatrix_ = shadow.shadowMatrix;

    // This state is set directly, without telling the cached members. That works because
    // RenderFrame calls ResetState just before, leaving the caches unknown, so the first Draw sets
    // blending, depth writing and culling itself. The scissor must be off, as it would also cut
    // the clears and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast, and the depth is pushed back a little against the shadow's acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    UseProgram(*program);
    glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, glm::value_ptr(shadow.lightViewProj));
    // What never moves is drawn once into a map of its own while it stays the same, and copied
    // under the moving casters each frame.
    if (EnsureStaticShadowMap()) {
        // The key stands for the whole set of static casters, so anything that changes how they
        // look from the light has to change the key, or the old depths stay in use.
        if (staticShadowKey_ != shadow.staticKey) {
            glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(shadow.staticCasters, *program);
            staticShadowKey_ = shadow.staticKey;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        // The copy replaces the whole depth of the target, which is why this path needs no clear.
        // Depth can only be blitted with GL_NEAREST.
        glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(shadow.staticCasters, *program);
    }
    DrawCasters(shadow.movingCasters, *program);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The map stays bound to its own unit for the rest of the frame. Unit 0 is made active again
    // so that later binds do not replace it.
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    shadowStrength_ = shadow.strength;
}

// Repeated calls are harmless, as a target already held returns at once. Adopt comes only after
// MakeTarget succeeds, so a refused target is not recorded as held and can be tried again.
bool GlesDevice::CreateRenderTexture(RenderTexture& texture) {
    if (Holds(texture)) return true;
    window_->MakeCurrent();
    if (texture.format() == RenderTextureFormat::RFloat && !floatTargets_) {
        Log::Error("This graphics driver cannot draw into float textures");
        return false;
    }
    if (!GlesResources::MakeTarget(texture, floatLinear_, Native(texture))) return false;
    Adopt(texture);
    MarkUploaded(texture);
    return true;
}

void GlesDevice::DestroyNative(const GpuResource& resource) {
    // A resource can be released at any moment, even while another window's context is current,
    // and the same numbers could name other objects there.
    window_->MakeCurrent();
    GlesResources::Destroy(Native(resource));
}

// Makes sure the GL copy of a mesh matches its CPU data; callers skip the draw on false, which
// means there are no vertices. An unchanged mesh returns early, a changed one is refilled and a
// new one is adopted first.
bool GlesDevice::UploadMesh(const Mesh& mesh) {
    if (mesh.vertices().empty()) return false;
    if (Holds(mesh) && IsCurrent(mesh)) return true;
    const bool fresh = !Holds(mesh);
    if (fresh) Adopt(mesh);
    GlesResources::FillMesh(mesh, fresh, Native(mesh), staging_, stagingIndices_);
    MarkUploaded(mesh);
    return true;
}

// Gives the GL name to bind and uploads a new or changed image on the way. The white texel covers
// no texture, an empty image, and a render target this device does not hold.
GLuint GlesDevice::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        return Holds(*target) ? Native(*target)[0] : white_;
    }
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    if (!image || image->width() == 0 || image->height() == 0) return white_;
    if (!Holds(*image) || !IsCurrent(*image)) {
        const bool fresh = !Holds(*image);
        if (fresh) Adopt(*image);
        GlesResources::FillImage(*image, fresh, Native(*image));
        MarkUploaded(*image);
    }
    return Native(*image)[0];
}

bool GlesDevice::RemakeAfterContextLoss() {
    Log::Warning("The graphics context was lost; the renderer makes its objects again");
    // The names are forgotten and zeroed rather than deleted. They belonged to the lost context,
    // and in the new one the same numbers may come to name different objects.
    ForgetAll();
    shaders_->Forget();
    white_ = spriteVao_ = spriteVbo_ = spriteIbo_ = 0;
    // The buffers made by Init have no storage yet. With the old sizes kept, DrawSprites would
    // think they were large enough and write into nothing.
    spriteVboBytes_ = spriteIboBytes_ = 0;
    shadowFbo_ = shadowTexture_ = 0;
    shadowFailed_ = false;
    staticShadowFbo_ = staticShadowTexture_ = 0;
    staticShadowFailed_ = false;
    staticShadowKey_ = 0;
    screenTarget_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaWidth_ = msaaHeight_ = 0;
    resolveChecked_ = false;
    if (Init()) return true;
    Log::Error("The renderer cannot make its objects again; nothing more is drawn");
    return false;
}

// Draws one whole frame, in an order that matters: the shadow map before the cameras that sample
// it, the screen clear before the first camera, and the overlay over them all.
void GlesDevice::RenderFrame(RenderSystem& scene) {
    window_->MakeCurrent();
    // The renderer's own texture tells whether the context still holds what was made in it.
    if (window_->TakeContextCheck() && !glIsTexture(white_)) broken_ = !RemakeAfterContextLoss();
    if (broken_ || window_->inBackground()) return;
    // Cleared before the shadow pass, so the draw calls of the shadow casters count in the frame's
    // statistics.
    lastFrame_ = {};
    settings_ = &scene.settings;
    const ScreenArea& area = window_->area();
    const int width = area.width;
    const int height = area.height;
    const int windowWidth = window_->drawableWidth();
    const int windowHeight = window_->drawableHeight();
    const FrameDraws& frame = scene.frame();
    // Other code may have changed GL state since the last frame, and materials may hold new values
    // at the same address, so nothing cached carries over.
    ResetState();
    DrawShadowMap(frame.shadow);
    // The multisampled target covers the whole window, as a resolve copies like for like; the
    // bars beside a portrait area in a wide window stay black. When the game's area is the whole
    // window, that clear is the first screen camera's own, not a second one over it.
    screenTarget_ = ScreenTarget(windowWidth, windowHeight);
    screenArea_ = area;
    const CameraDraws* firstScreen = nullptr;
    // Cameras drawing into textures are passed over, as they do not touch the screen; the first
    // one without a target is the one whose clear can be shared.
    for (std::size_t i = 0; i < frame.cameraCount && !firstScreen; ++i) {
        if (!frame.cameras[i].camera->targetTexture) firstScreen = &frame.cameras[i];
    }
    // A 608-wide area in a 1920-wide window fails this test. The window is then cleared to black,
    // and the first camera clears its own area by itself.
    const bool wholeWindow =
        area.x == 0 && area.y == 0 && area.width == windowWidth && area.height == windowHeight;
    const bool sharedClear =
        wholeWindow && firstScreen && firstScreen->camera->clearFlags == CameraClearFlags::SolidColor;
    const Color background =
        sharedClear ? firstScreen->camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, screenTarget_);
    glViewport(0, 0, windowWidth, windowHeight);
    glDepthMask(GL_TRUE);
    depthMask_ = 1;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (std::size_t i = 0; i < frame.cameraCount; ++i) {
        const CameraDraws& draws = frame.cameras[i];
        DrawCamera(scene, draws, sharedClear && &draws == firstScreen);
    }

    BindScreen();
    // Maps the game area's pixels to clip space with (0, 0) at the bottom left. In an area 1080
    // wide, x = 540 lands at 0, the middle.
    const Mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    DrawSprites(scene.overlay(), pixels, false);
    if (screenTarget_) {
        // The samples resolve into the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenTarget_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        // Source and target rectangles must be identical when resolving samples, and the scissor
        // is off so that the bars are copied as well.
        glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Only the first resolve after start-up or a context loss is checked. On an error the
        // sample count drops to 1, so from the next frame on ScreenTarget returns 0 and the window
        // is drawn into directly.
        if (!resolveChecked_) {
            resolveChecked_ = true;
            if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
                Log::Warning(
                    "The multisampled screen does not resolve into the window (GL error {:#x}); "
                    "drawing without",
                    error);
                SetScreenSamples(1);
            }
        }
    }

    glDisable(GL_SCISSOR_TEST);
    // The read must come before the swap, because the back buffer's contents are undefined after
    // it.
    if (scene.capturing() || readBackEveryFrame_) ReadBack(windowWidth, windowHeight);
    window_->SwapBuffers();
    ++framesRendered_;
}

// Called for each screen camera and again for the overlay, since a camera with a target texture in
// between leaves another framebuffer and viewport bound.
void GlesDevice::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, screenTarget_);
    glViewport(screenArea_.x, screenArea_.y, screenArea_.width, screenArea_.height);
    // A camera's clear stays inside the game's area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(screenArea_.x, screenArea_.y, screenArea_.width, screenArea_.height);
}

// Draws one camera's view into its texture or the screen. With cleared set, the caller has already
// cleared the screen to this camera's colour and the clear here is skipped.
void GlesDevice::DrawCamera(RenderSystem& scene, const CameraDraws& draws, bool cleared) {
    Camera& camera = *draws.camera;
    ++lastFrame_.cameras;
    if (RenderTexture* target = camera.targetTexture.get()) {
        if (!target->IsCreated() && !target->Create()) return;
        if (!Holds(*target)) return;  // made on another device
        glDisable(GL_SCISSOR_TEST);
        // Of a target's native names, entry 2 is the framebuffer to draw into and entry 0 the
        // texture that TextureFor hands out for sampling.
        glBindFramebuffer(GL_FRAMEBUFFER, Native(*target)[2]);
        glViewport(0, 0, target->width(), target->height());
    } else {
        BindScreen();
    }
    // A clear obeys the depth mask, so a mask left off by blended draws or sprites would keep the
    // old depth. The cached value is set along with it.
    glDepthMask(GL_TRUE);
    depthMask_ = 1;
    if (cleared) {
        // The screen's clear was this camera's.
    } else if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    view_ = draws.view;
    viewProj_ = draws.viewProj;
    cameraPos_ = draws.eye;
    fogColor_ = settings_->fogColor;
    fogRange_ = draws.fog ? Vec2{settings_->fogStart, settings_->fogEnd} : Vec2{0.0f};
    // Every program takes this camera's values once, at its first draw for it.
    ++cameraSerial_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    for (const DrawItem& d : draws.opaque)
        Draw(d, draws.replacement);
    for (const DrawItem& d : draws.transparent)
        Draw(d, false);

    // A replacement pass leaves out sprites. The particle and text counts cover the whole scene
    // and are added per camera, so 100 particles with two ordinary cameras report 200.
    if (!draws.replacement) {
        DrawSprites(draws.sprites, viewProj_, true);
        for (const ParticleEffect* p : scene.particleEffects())
            lastFrame_.particles += p->particleCount();
        lastFrame_.texts += static_cast<int>(scene.worldTexts().size());
    }
}

void GlesDevice::Draw(const DrawItem& d, bool replacement) {
    if (!UploadMesh(*d.mesh)) return;
    const GlesProgram* program = d.shader ? shaders_->Get(*d.shader) : shaders_->Get("Lit");
    if (!program) return;
    UseProgram(*program);
    // The serial stored in a program names the last camera whose values it received. A program
    // used by 50 items of one camera therefore gets them once, and again after the next camera
    // raises the serial.
    if (program->cameraSerial != cameraSerial_) {
        SetCameraUniforms(*program);
        program->cameraSerial = cameraSerial_;
    }
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(d.model));
    // Draws sorted by material follow each other: the values are set again only when the material,
    // or a renderer's own overrides, change what they are.
    const MaterialPropertyBlock* overrides = d.overrides && !d.overrides->isEmpty() ? d.overrides : nullptr;
    // An item with overrides sends its values each time, because the block at the same address may
    // hold different values by now. Otherwise 20 items in a row with one program and material send
    // them once.
    if (program != propertiesProgram_ || d.material != propertiesMaterial_ ||
        overrides != propertiesOverrides_ || overrides) {
        SetProperties(*program, *d.material, d.overrides ? *d.overrides : kNoOverrides);
        propertiesProgram_ = program;
        propertiesMaterial_ = d.material;
        propertiesOverrides_ = overrides;
    }
    // A replacement pass turns blending off whatever the material says, but the material's
    // depthWrite still decides whether depth is written.
    ApplyBlend(replacement ? BlendMode::Opaque : d.material->blend, d.material->depthWrite);
    const int cull = d.material->cull == CullMode::Off ? 0 : 1;
    if (cull != cullFace_) {
        if (cull) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        cullFace_ = cull;
    }
    BindMesh(*d.mesh);
    const SubMesh& sub = d.mesh->subMesh(d.subMesh);
    glDrawElements(Topology(sub.topology), static_cast<GLsizei>(sub.indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(d.firstIndex * sizeof(std::uint32_t)));
    ++lastFrame_.drawCalls;
}

// The cache compares addresses, so any other glUseProgram call would have to update
// currentProgram_ as well.
void GlesDevice::UseProgram(const GlesProgram& program) {
    if (&program == currentProgram_) return;
    glUseProgram(program.id);
    currentProgram_ = &program;
}

void GlesDevice::BindMesh(const Mesh& mesh) {
    const GLuint vao = Native(mesh)[0];
    if (vao == currentVao_) return;
    glBindVertexArray(vao);
    currentVao_ = vao;
}

void GlesDevice::ResetState() {
    currentProgram_ = nullptr;
    currentVao_ = 0;
    propertiesProgram_ = nullptr;
    propertiesMaterial_ = nullptr;
    propertiesOverrides_ = nullptr;
    // -1 equals neither a blend mode nor the 0 and 1 used for the two switches, so the first draw
    // always makes the GL calls.
    blend_ = -1;
    depthMask_ = -1;
    cullFace_ = -1;
    glBindVertexArray(0);
}

// Expects the program to be in use already, as glUniform calls act on the current program. The
// settings' directions are normalised here and need not have unit length.
void GlesDevice::SetCameraUniforms(const GlesProgram& p) const {
    glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view_));
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(cameraPos_));
    glUniform4fv(p.fogColor, 1, glm::value_ptr(fogColor_));
    glUniform2fv(p.fogRange, 1, glm::value_ptr(fogRange_));
    const Vec3 light = math::Normalized(settings_->lightDirection);
    glUniform3fv(p.lightDir, 1, glm::value_ptr(light));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(settings_->lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(settings_->ambientLight));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(settings_->ambientGround));
    const Vec3 fill = math::Normalized(settings_->fillDirection);
    glUniform3fv(p.fillDir, 1, glm::value_ptr(fill));
    glUniform3fv(p.fillColor, 1, glm::value_ptr(settings_->fillColor));
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform1f(p.shadowStrength, shadowStrength_);
}

void GlesDevice::SetProperties(const GlesProgram& program, const Material& material,
                               const MaterialPropertyBlock& overrides) {
    // Walks the uniforms of the program, not the properties of the material. A uniform nobody set
    // thus gets a default instead of the previous material's value, and a property the shader
    // lacks is ignored.
    for (const GlesUniform& u : program.properties) {
        // The renderer's override wins over the material. A value of the wrong type counts as
        // missing, so a Float stored for a vec4 uniform gives the fallback.
        const MaterialProperty* value = overrides.Find(u.propertyId);
        if (!value) value = material.properties().Find(u.propertyId);
        switch (u.type) {
            case GL_FLOAT: {
                const float f =
                    value && value->type == PropertyType::Float ? std::get<float>(value->value) : 0.0f;
                glUniform1f(u.location, f);
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                const bool isVec =
                    value && (value->type == PropertyType::Vector || value->type == PropertyType::Color);
                // An unset colour becomes white, which leaves the texture as it is, where zero
                // would turn the object black and transparent.
                const Vec4 fallback = u.propertyId == Material::ColorId() ? colors::kWhite : Vec4{0.0f};
                const Vec4 v = isVec ? std::get<Vec4>(value->value) : fallback;
                if (u.type == GL_FLOAT_VEC4) glUniform4fv(u.location, 1, glm::value_ptr(v));
                if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v.x, v.y, v.z);
                if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, v.x, v.y);
                break;
            }
            case GL_FLOAT_MAT4: {
                const Mat4 m =
                    value && value->type == PropertyType::Matrix ? std::get<Mat4>(value->value) : Mat4{1.0f};
                glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
                break;
            }
            case GL_SAMPLER_2D: {
                const Texture* t = value && value->type == PropertyType::Texture
                                       ? std::get<std::shared_ptr<Texture>>(value->value).get()
                                       : nullptr;
                const GLuint id = TextureFor(t);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
                glBindTexture(GL_TEXTURE_2D, id);
                break;
            }
            default:
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlesDevice::ApplyBlend(BlendMode blend, bool depthWrite) {
    // Depth is written only by opaque draws that ask for it; blended ones leave it alone, so they
    // do not hide what is drawn behind them later.
    const int mask = depthWrite && blend == BlendMode::Opaque ? 1 : 0;
    if (mask != depthMask_) {
        glDepthMask(mask ? GL_TRUE : GL_FALSE);
        depthMask_ = mask;
    }
    const int mode = static_cast<int>(blend);
    if (mode == blend_) return;
    blend_ = mode;
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha gets its own factors so that a see-through layer does not thin an opaque target:
        // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Uploads the whole batch and draws it run by run, with world-space sprites tested against the
// scene's depth and the overlay not. Afterwards it leaves the caches matching the state it
// changed, so Draw can follow directly.
void GlesDevice::DrawSprites(const SpriteBatch& batch, const Mat4& viewProj, bool depthTest) {
    if (batch.empty()) return;
    const GlesProgram* program = shaders_->Get("Sprite");
    if (!program) return;
    // Has to come before the index upload: the element buffer binding belongs to the vertex array,
    // and with another one bound the indices would go into a mesh's buffer.
    glBindVertexArray(spriteVao_);
    const size_t vbytes = batch.vertices().size_bytes();
    const size_t ibytes = batch.indices().size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    if (vbytes > spriteVboBytes_) {
        // Growth at least doubles, so a slowly rising count does not reallocate every frame: from
        // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
        spriteVboBytes_ = std::max(vbytes, spriteVboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), batch.vertices().data());
    if (ibytes > spriteIboBytes_) {
        spriteIboBytes_ = std::max(ibytes, spriteIboBytes_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteIboBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), batch.indices().data());

    UseProgram(*program);
    glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Its matrix is the batch's now, and unit 0 holds the sprites' textures.
    program->cameraSerial = 0;
    propertiesProgram_ = nullptr;
    glDisable(GL_CULL_FACE);
    cullFace_ = 0;
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteDraw& draw : batch.draws()) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(draw.texture));
        // Sprites are blended even when a run asks for Opaque, as their textures have soft edges,
        // and they never write depth.
        ApplyBlend(draw.blend == BlendMode::Opaque ? BlendMode::Alpha : draw.blend, false);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(draw.firstIndex * sizeof(std::uint32_t)));
        ++lastFrame_.drawCalls;
    }
    glBindVertexArray(0);
    currentVao_ = 0;
}

void GlesDevice::ReadBack(int width, int height) {
    // Reads the window itself, bars included, after the samples were resolved into it; a
    // multisampled framebuffer cannot be read directly.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(width) * 4;
    frame_.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame_.data());
    // GL reads bottom row first; pictures are stored top row first.
    for (int y = 0; y < height / 2; ++y) {
        auto top = frame_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
        auto bottom = frame_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y));
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
    frameWidth_ = width;
    frameHeight_ = height;
}

// Hands out a copy of the last frame ReadBack stored and makes no GL call. It returns false,
// leaving the arguments untouched, until a frame has been read back.
bool GlesDevice::ReadScreenPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (frame_.empty()) return false;
    rgba = frame_;
    width = frameWidth_;
    height = frameHeight_;
    return true;
}

}  // namespace peekaboo
