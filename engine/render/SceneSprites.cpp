/*
 * Turns particles and world texts into quads for one camera. Build starts the batch afresh, adding
 * particles first and texts after them, and leaves out objects on layers the camera does not draw.
 * The result suits only the camera it was built for, since billboards and camera-facing texts take
 * its rotation.
 */
#include "engine/render/SceneSprites.h"

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldText.h"

namespace peekaboo {

namespace {

bool Sees(const Camera& camera, const SceneObject& object) {
    // Each layer is one bit of the mask: layer 3 tests bit 3. Masking with 31 keeps the shift
    // between 0 and 31.
    return (camera.cullingMask >> (object.layer & 31)) & 1u;
}

void AddParticles(const ParticleEffect& effect, const Camera& camera, SpriteBatch& out) {
    const Material* material = effect.material.get();
    const Texture* texture =
        material && material->mainTexture() ? material->mainTexture().get() : &SceneSprites::SoftDot();
    // Opaque, or no material at all, becomes alpha blending, so that the transparent parts of the
    // texture do not show as a solid square.
    const BlendMode blend =
        material && material->blend != BlendMode::Opaque ? material->blend : BlendMode::Alpha;
    const Color tint = material ? material->color() : colors::kWhite;
    const Quat cameraRotation = camera.transform().rotation();
    for (const Particle& p : effect.particles()) {
        const Vec3 centre = effect.WorldPosition(p);
        const float half = effect.CurrentSize(p) * 0.5f;
        Quat turn;
        if (effect.renderMode == ParticleRenderMode::Billboard) {
            // The right-hand rotation applies first: the quad rolls about its own forward axis,
            // then turns with the camera.
            turn = cameraRotation * math::AngleAxis(p.rotation3D.z, math::kForward);
        } else {
            turn = math::Euler(p.rotation3D);
            // Local angles are relative to the effect and turn with it; world-space angles are
            // used as they are.
            if (effect.simulationSpace == ParticleSpace::Local) turn = effect.transform().rotation() * turn;
        }
        // Half-edges of the quad: a size of 0.2 gives 0.1 each way from the centre. The corners
        // below run around the outline from lower left through upper left.
        const Vec3 right = turn * Vec3{half, 0, 0};
        const Vec3 up = turn * Vec3{0, half, 0};
        out.AddQuad({centre - right - up, centre - right + up, centre + right + up, centre + right - up},
                    Vec2{0, 0}, Vec2{1, 1}, Color32::FromColor(effect.CurrentColor(p) * tint), texture,
                    blend);
    }
}

void AddText(const WorldText& text, const Camera& camera, const Font& font, SpriteBatch& out) {
    const Transform& t = text.transform();
    // A camera-facing text keeps its own position and scale and takes only the rotation from the
    // camera.
    const Mat4 toWorld = text.faceCamera
                             ? math::TRS(t.position(), camera.transform().rotation(), t.lossyScale())
                             : t.localToWorldMatrix();
    const float alignX = text.alignment == WorldText::Alignment::Left    ? 0.0f
                         : text.alignment == WorldText::Alignment::Right ? 1.0f
                                                                         : 0.5f;
    out.AddText(font, text.text, toWorld, Vec2{0.0f}, Vec2{0.0f}, text.characterSize, Vec2{alignX, 0.5f},
                Color32::FromColor(text.color));
}

}  // namespace

void SceneSprites::Build(RenderSystem& scene, const Camera& camera, SpriteBatch& out) {
    out.Clear();
    for (const ParticleEffect* effect : scene.particleEffects()) {
        if (effect->particleCount() > 0 && Sees(camera, effect->sceneObject()))
            AddParticles(*effect, camera, out);
    }
    // The font is fetched only when there are texts. Without one the texts are left out, but the
    // particles added above stay in the batch.
    const Font* font = scene.worldTexts().empty() ? nullptr : Font::Default();
    if (!font) return;
    for (const WorldText* text : scene.worldTexts()) {
        if (!text->text.empty() && Sees(camera, text->sceneObject())) AddText(*text, camera, *font, out);
    }
}

const Texture2D& SceneSprites::SoftDot() {
    // Built at the first call and kept for the rest of the run, so later calls only return it.
    static const std::unique_ptr<Texture2D> dot = [] {
        constexpr int kSize = 64;
        auto t = std::make_unique<Texture2D>(kSize, kSize, Color32{255, 255, 255, 0});
        t->name = "soft dot";
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to the range -1 to 1: column 0 gives about -0.98 and column
                // 63 about 0.98, so the dot is centred between the middle pixels.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // Falls from 1 at the centre to 0 at the edge of the circle; the clamp keeps the
                // corners, which lie beyond it, at 0.
                const float fall = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // The smoothing curve flattens both ends: 0.5 stays 0.5 while 0.25 drops to about
                // 0.16. Only alpha varies and the colour stays white, so a tint keeps its hue out
                // to the edge.
                t->SetPixel(x, y,
                            Color32{255, 255, 255, Color32::ToByte(fall * fall * (3.0f - 2.0f * fall))});
            }
        }
        t->Apply();
        return t;
    }();
    return *dot;
}

}  // namespace peekaboo
