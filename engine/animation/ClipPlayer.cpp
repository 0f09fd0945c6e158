#include "engine/animation/ClipPlayer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace peekaboo {

namespace {
// Many 0.02 s steps must add up to the clip's length.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ClipPlayer::Play() {
    playing_ = true;
    time_ = 0.0;
    ++playCount_;
}

void ClipPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
}

float ClipPlayer::normalizedTime() const {
    return clipLength > 0.0f ? static_cast<float>(time_ / clipLength) : 0.0f;
}

void ClipPlayer::Update() {
    if (!playing_) return;
    time_ += static_cast<double>(Time::deltaTime) * speed;
    if (time_ + kTimeSlack < clipLength) return;
    if (loop && clipLength > 0.0f) {
        time_ = std::fmod(time_ + kTimeSlack, static_cast<double>(clipLength));
        return;
    }
    // A finished clip holds its last frame until played again.
    time_ = clipLength;
    playing_ = false;
}

void ClipPlayer::OnDisable() {
    Stop();
}

}  // namespace peekaboo
