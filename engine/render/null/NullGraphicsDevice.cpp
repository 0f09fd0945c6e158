/*
 * Takes the place of a GPU by tallying what would be drawn. CreateRenderTexture just checks the
 * size and marks the texture as uploaded; RenderFrame fills a local tally camera by camera and
 * stores it at the end.
 */
#include "engine/render/null/NullGraphicsDevice.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"

namespace peekaboo {

namespace {
constexpr int kMaxTextureSize = 8192;
}

// Must run here: once this destructor ends, virtual calls no longer reach this class's
// DestroyNative.
NullGraphicsDevice::~NullGraphicsDevice() {
    ReleaseAll();
}

bool NullGraphicsDevice::CreateRenderTexture(RenderTexture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0 || texture.width() > kMaxTextureSize ||
        texture.height() > kMaxTextureSize) {
        return false;
    }
    Adopt(texture);
    MarkUploaded(texture);
    return true;
}

void NullGraphicsDevice::RenderFrame(RenderSystem& scene) {
    FrameStats stats;
    for (Camera* camera : scene.SortedCameras()) {
        ++stats.cameras;
        for (Renderer* r : scene.renderers()) {
            // The mask keeps the shift within 0 to 31, so layer 33 tests bit 1.
            if (r->isActiveAndEnabled() && (camera->cullingMask >> (r->sceneObject().layer & 31) & 1u)) {
                ++stats.drawCalls;
            }
        }
        // Counted per camera without the culling mask: 100 particles under two cameras add 200.
        for (ParticleEffect* p : scene.particleEffects())
            stats.particles += p->particleCount();
        stats.texts += static_cast<int>(scene.worldTexts().size());
    }
    lastFrame_ = stats;
    ++framesRendered_;
}

}  // namespace peekaboo
