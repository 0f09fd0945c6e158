/*
 * Turns the enabled cameras and renderers into a draw list each frame and has the graphics device
 * carry it out. Render fills the overlay, builds the list for a real device and passes the whole
 * system along, so the device can read both from it. BuildFrame prepares the shadow map, then the
 * cameras, and both gather draws through AddDraws. Draw items borrow meshes, materials and
 * overrides by pointer, so these must outlive the list's use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneSprites.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/null/NullGraphicsDevice.h"

namespace peekaboo {

RenderSystem::RenderSystem() : device_(std::make_unique<NullGraphicsDevice>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
    return World::Get().GetSystem<RenderSystem>();
}

void RenderSystem::SetDevice(std::unique_ptr<GraphicsDevice> device) {
    // Passing null installs the null device, so device_ is never empty and the other methods use
    // it unchecked. The device held before is destroyed here.
    device_ = device ? std::move(device) : std::make_unique<NullGraphicsDevice>();
}

void RenderSystem::PostUpdate() {
    const float dt = Time::deltaTime;
    for (ParticleEffect* effect : particleEffects_)
        effect->Simulate(dt);
}

void RenderSystem::Render() {
    // A run that waits for its screenshot draws nothing until just before it: nobody sees those
    // frames, and a software renderer spends most of such a run on them.
    if (!screenshotPath_.empty() && Time::unscaledTime + kScreenshotLeadSeconds < screenshotAt_) return;
    if (!device_->isNull()) {
        overlay_.Clear();
        if (overlayPainter) overlayPainter(overlay_);
    }
    // Set before the device draws, which needs it to read the frame back. The small margin absorbs
    // rounding in the clock. A screenshot at 5 s draws nothing until about 4.7 s, then captures
    // the first frame from 5 s on.
    capturing_ = !screenshotPath_.empty() && Time::unscaledTime + 1e-6 >= screenshotAt_;
    if (!device_->isNull()) BuildFrame();
    device_->RenderFrame(*this);
    ++framesDrawn_;
    if (capturing_) TakeScreenshot();
}

void RenderSystem::ScheduleScreenshot(std::string path, double seconds) {
    screenshotPath_ = std::move(path);
    screenshotAt_ = seconds;
}

void RenderSystem::TakeScreenshot() {
    capturing_ = false;
    int width = 0;
    int height = 0;
    if (device_->ReadScreenPixels(pixels_, width, height)) {
        Screenshot::WritePng(screenshotPath_, pixels_, width, height);
    } else {
        Log::Error("No screenshot: the {} graphics device has no pixels to read", device_->name());
    }
    screenshotPath_.clear();
    World::Get().RequestQuit();
}

std::span<Camera* const> RenderSystem::SortedCameras() {
    // Insertion sort: stable, in place and allocation-free for the handful of cameras there are.
    sorted_.clear();
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        auto at = sorted_.end();
        // Strictly greater, so equal depths stay in the order they signed in: 1, 0, 1 becomes 0,
        // first 1, second 1. The span returned views sorted_, which the next call overwrites.
        while (at != sorted_.begin() && (*(at - 1))->depth > c->depth)
            --at;
        sorted_.insert(at, c);
    }
    return sorted_;
}

namespace {

// Callers pass material 0, which thus decides for all of a renderer's sub-meshes. No material
// counts as opaque.
bool Transparent(const Material* first) {
    return first && (first->blend != BlendMode::Opaque || first->renderQueue >= 3000);
}

// A 64-bit FNV-1a over plain bytes, for noticing that the static shadow casters changed.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

std::uint64_t ShaderOrder(const DrawItem& d) {
    return d.shader ? d.shader->sortId() : 0;
}

}  // namespace

void RenderSystem::AddDraws(const MeshRenderer& renderer, const Mesh& mesh, const Shader* replacement,
                            float distance, std::vector<DrawItem>& out) {
    const Mat4 model = renderer.transform().localToWorldMatrix();
    std::size_t first = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::size_t count = mesh.subMesh(s).indices.size();
        const Material* material = renderer.MaterialFor(s);
        if (count > 0 && material) {
            DrawItem& d = out.emplace_back();
            d.mesh = &mesh;
            d.material = material;
            d.overrides = &renderer.overrides();
            d.shader = replacement ? replacement : material->shader.get();
            d.model = model;
            d.subMesh = s;
            d.firstIndex = first;
            d.distance = distance;
            d.order = static_cast<std::uint32_t>(out.size() - 1);
        }
        // Skipped sub-meshes count too, since firstIndex is a position in all the mesh's indices
        // laid end to end: with 6, 3 and 12 indices and no material for the second, the draws
        // start at 0 and 9.
        first += count;
    }
}

const FrameDraws& RenderSystem::BuildFrame() {
    BuildShadow();
    auto cameras = SortedCameras();
    // Grows and never shrinks, so entries keep their lists' capacity. After three cameras and then
    // one, two stale entries remain: only the first cameraCount are valid.
    if (frame_.cameras.size() < cameras.size()) frame_.cameras.resize(cameras.size());
    frame_.cameraCount = 0;
    // Cameras drawing into textures go first, so a screen camera's materials see this frame's.
    for (const bool toTexture : {true, false}) {
        for (Camera* camera : cameras) {
            if ((camera->targetTexture != nullptr) == toTexture)
                BuildCamera(*camera, frame_.cameras[frame_.cameraCount++]);
        }
    }
    return frame_;
}

void RenderSystem::BuildShadow() {
    ShadowDraws& shadow = frame_.shadow;
    shadow.enabled = settings.shadows;
    shadow.staticCasters.clear();
    shadow.movingCasters.clear();
    shadow.strength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
    // With shadows off the matrices and staticKey keep their former values, so enabled has to be
    // checked before they are used.
    if (!shadow.enabled) return;
    const Vec3 toLight = math::Normalized(settings.lightDirection);
    const float r = std::max(settings.shadowRadius, 1.0f);
    const Vec3 center = settings.shadowCenter;
    // lookAtLH needs an up vector not parallel to the view direction, so a sun within about 8
    // degrees of vertical takes Z instead of Y.
    const Vec3 up = std::abs(toLight.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
    // The depth range reaches about 2r either side of the centre: radius 20 puts the eye 40 away
    // and the far plane 80 from the eye.
    const Mat4 view = glm::lookAtLH(center + toLight * (2.0f * r), center, up);
    const Mat4 proj = glm::orthoLH_NO(-r, r, -r, r, 0.1f, 4.0f * r);
    shadow.lightViewProj = proj * view;
    // Scales, then shifts, to take clip space -1..1 to texture space 0..1: -1 becomes -0.5 + 0.5 =
    // 0, and 1 becomes 1.
    const Mat4 toTexture = glm::translate(Mat4{1.0f}, Vec3{0.5f}) * glm::scale(Mat4{1.0f}, Vec3{0.5f});
    shadow.shadowMatrix = toTexture * shadow.lightViewProj;

    const Frustum box(shadow.lightViewProj);
    std::uint64_t key = 14695981039346656037ull;
    // The light's matrix opens the key, so a changed sun direction, centre or radius changes it
    // even when the casters stay put.
    Mix(key, &shadow.lightViewProj, sizeof(Mat4));
    for (const Renderer* r : renderers_) {
        const auto* mr = ComponentTypes::Cast<const MeshRenderer>(*r);
        if (!mr || !mr->castShadows) continue;
        const Material* first = mr->MaterialFor(0);
        if (!first || Transparent(first)) continue;
        const Mesh* mesh = mr->mesh();
        if (!mesh || mesh->vertices().empty() || !mesh->IndicesFit()) continue;
        if (!box.Intersects(mr->bounds())) continue;
        const bool still = mr->sceneObject().isStatic;
        std::vector<DrawItem>& list = still ? shadow.staticCasters : shadow.movingCasters;
        const std::size_t before = list.size();
        AddDraws(*mr, *mesh, nullptr, 0.0f, list);
        if (!still) continue;
        for (std::size_t i = before; i < list.size(); ++i) {
            const DrawItem& d = list[i];
            const std::uint64_t version = d.mesh->version();
            // A mesh rewritten in place keeps its address and shows only through its version.
            // Moving casters stay out, or the key would change whenever they move.
            Mix(key, &d.mesh, sizeof(d.mesh));
            Mix(key, &version, sizeof(version));
            Mix(key, &d.subMesh, sizeof(d.subMesh));
            Mix(key, &d.model, sizeof(Mat4));
        }
    }
    shadow.staticKey = key;
}

void RenderSystem::BuildCamera(Camera& camera, CameraDraws& out) {
    out.camera = &camera;
    out.view = camera.worldToCameraMatrix();
    out.viewProj = camera.projectionMatrix() * out.view;
    out.eye = camera.transform().position();
    out.fog = settings.fog && camera.useFog;
    const Shader* replacement = camera.replacementShader().get();
    out.replacement = replacement != nullptr;
    out.opaque.clear();
    out.transparent.clear();
    const Frustum view(out.viewProj);
    for (const Renderer* r : renderers_) {
        // Bit n of the mask admits layer n. The & 31 keeps the shift in range, so layer 33 tests
        // bit 1.
        if (!((camera.cullingMask >> (r->sceneObject().layer & 31)) & 1u)) continue;
        const auto* mr = ComponentTypes::Cast<const MeshRenderer>(*r);
        if (!mr) continue;
        const Mesh* mesh = mr->mesh();
        // Indices past the vertices would read outside the buffer on the card.
        if (!mesh || mesh->vertices().empty() || !mesh->IndicesFit()) continue;
        const Bounds bounds = mr->bounds();
        if (!view.Intersects(bounds)) continue;
        const float distance = math::SqrMagnitude(bounds.center - out.eye);
        if (Transparent(mr->MaterialFor(0))) {
            // Transparent things do not hide what is behind them from a depth view.
            if (!replacement) AddDraws(*mr, *mesh, nullptr, distance, out.transparent);
            continue;
        }
        AddDraws(*mr, *mesh, replacement, distance, out.opaque);
    }
    // Grouped by queue, program and material, near to far inside a group; the list's own order
    // breaks ties, so the same scene draws the same way every run.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (ShaderOrder(a) != ShaderOrder(b)) return ShaderOrder(a) < ShaderOrder(b);
        if (a.material->sortId() != b.material->sortId()) return a.material->sortId() < b.material->sortId();
        if (a.distance != b.distance) return a.distance < b.distance;
        // std::sort is not stable, but order is unique within the list, so no two draws compare
        // equal.
        return a.order < b.order;
    });
    // Back to front, so blending layers correctly; equal distances (a renderer's sub-meshes) keep
    // their order. An insertion sort: stable without a buffer, and the list is short.
    auto& see = out.transparent;
    for (std::size_t i = 1; i < see.size(); ++i) {
        // Distances 4, 25, 9 come out as 25, 9, 4; the strict comparison leaves equal ones in
        // place.
        for (std::size_t j = i; j > 0 && see[j - 1].distance < see[j].distance; --j)
            std::swap(see[j - 1], see[j]);
    }
    // Cleared for replacement cameras too, or this entry would still hold sprites from an earlier
    // frame.
    out.sprites.Clear();
    if (!replacement) SceneSprites::Build(*this, camera, out.sprites);
}

}  // namespace peekaboo
