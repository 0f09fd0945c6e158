/*
 * Turns the animation controller's flags into a pose once a frame. Update picks a single state,
 * trying win, then sad, then move, then standing, shows the matching face through ShowFace, and
 * writes scale and local position afresh from phase_, so no error builds up in the transform. The
 * scarf is separate: it is coloured from outside through SetScarfColor.
 */
#include "game/characters/CharacterPose.h"

#include <array>
#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

namespace peekaboo {

namespace {

constexpr float kRunCycle = 15.0f;  // radians a second of the run's bounce
constexpr float kCheerCycle = 8.0f;

}  // namespace

// Wraps any index into the table, negative ones too: 7 gives 1, and -1 gives (-1 + 6) % 6 = 5.
Color CharacterPose::TeamColor(int index) {
    static constexpr std::array<Color, 6> kTeam{{{0.2f, 0.55f, 1.0f, 1.0f},
                                                 {0.25f, 0.85f, 0.35f, 1.0f},
                                                 {0.7f, 0.35f, 0.95f, 1.0f},
                                                 {1.0f, 0.55f, 0.1f, 1.0f},
                                                 {1.0f, 0.4f, 0.7f, 1.0f},
                                                 {0.15f, 0.85f, 0.85f, 1.0f}}};
    const int n = static_cast<int>(kTeam.size());
    return kTeam[static_cast<size_t>(((index % n) + n) % n)];
}

void CharacterPose::SetScarfColor(const Color& color) {
    if (!scarf) return;
    MaterialPropertyBlock block;
    // The existing block is read first so that its other properties survive. The colour goes in a
    // block because the material is shared between models.
    scarf->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    scarf->SetPropertyBlock(block);
    scarf->sceneObject().SetActive(true);
}

void CharacterPose::ShowFace(Face face) {
    // faceSet_ lets the very first call through even when it asks for Calm, the initial value of
    // shown_.
    if (faceSet_ && face == shown_) return;
    faceSet_ = true;
    shown_ = face;
    for (int i = 0; i < ProceduralMeshes::kFaceCount; ++i) {
        const Ref<SceneObject>& object = faces[static_cast<size_t>(i)];
        const bool on = i == static_cast<int>(face);
        if (object && object->activeSelf() != on) object->SetActive(on);
    }
}

void CharacterPose::Update() {
    const bool moving = controller && controller->GetBool("move");
    const bool sad = controller && controller->GetBool("sad");
    const bool win = controller && controller->GetBool("win");
    const float dt = Time::deltaTime;
    Transform& t = transform();
    Vec3 scale(1.0f);
    Vec3 at(0.0f);
    if (win) {
        ShowFace(Face::Cheer);
        phase_ += dt * kCheerCycle;
        // The absolute sine peaks twice per turn, so 8 radians a second make about 2.5 hops a
        // second.
        const float hop = std::abs(std::sin(phase_));
        at.y = 0.35f * hop;
        // Squashed as it lands, stretched as it leaves the ground.
        const float stretch = hop < 0.25f ? -0.12f * (1.0f - hop / 0.25f) : 0.06f * hop;
        // Width moves against height: at hop 0 the stretch is -0.12, giving 1.06 wide and 0.88
        // tall.
        scale = Vec3(1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f);
    } else if (sad) {
        ShowFace(Face::Sad);
        phase_ += dt * 2.0f;
        const float sob = 0.02f * std::sin(phase_ * 3.0f);
        scale = Vec3(1.04f, 0.92f + sob, 1.04f);
    } else if (moving) {
        ShowFace(scaredOnTheRun ? Face::Scared : Face::Calm);
        phase_ += dt * kRunCycle;
        const float s = std::sin(phase_);
        scale = Vec3(1.0f - 0.04f * s, 1.0f + 0.08f * s, 1.0f - 0.04f * s);
        // Halving the phase gives one hop for each squash cycle.
        at.y = 0.07f * std::abs(std::sin(phase_ * 0.5f));
    } else {
        ShowFace(Face::Calm);
        // The next run then starts at sine 0, from the rest pose, without a jump.
        phase_ = 0.0f;
    }
    t.SetLocalScale(scale);
    t.SetLocalPosition(at);
}

}  // namespace peekaboo
