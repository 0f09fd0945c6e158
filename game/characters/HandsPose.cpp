#include "game/characters/HandsPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace peekaboo {

namespace {
constexpr float kTwoPi = 2.0f * math::kPi;
// How fast the bob fades in and out, a share a second.
constexpr float kWalkBlend = 6.0f;
}  // namespace

void HandsPose::Start() {
    rest_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void HandsPose::Swing() {
    swingLeft_ = kSwingSeconds;
}

void HandsPose::LateUpdate() {
    const float dt = Time::deltaTime;
    const bool walking = clip && clip->isPlaying();
    walk_ = std::clamp(walk_ + (walking ? dt : -dt) * kWalkBlend, 0.0f, 1.0f);
    // Two steps a clip: the fists rise at each one and sway from side to side once.
    if (walking) phase_ = clip->normalizedTime();
    const float step = std::abs(std::sin(phase_ * kTwoPi));
    Vec3 offset{std::sin(phase_ * kTwoPi) * kSway * walk_, -step * kBobHeight * walk_, 0.0f};
    float pitch = 0.0f;
    if (swingLeft_ > 0.0f) {
        swingLeft_ = std::max(0.0f, swingLeft_ - dt);
        const float out = std::sin((1.0f - swingLeft_ / kSwingSeconds) * math::kPi);
        offset.z += out * kSwingReach;
        offset.y += out * 0.08f;
        pitch = out * kSwingPitch;
    }
    transform().SetLocalPosition(rest_ + offset);
    transform().SetLocalRotation(restRotation_ *
                                 glm::angleAxis(pitch * math::kDeg2Rad, Vec3{1.0f, 0.0f, 0.0f}));
}

}  // namespace peekaboo
