#include "game/content/ProceduralSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace peekaboo {

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

std::shared_ptr<const AudioClip> ProceduralSounds::Coin() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        // E6 then B6, each ringing out with a quick decay.
        const float notes[2] = {1318.5f, 1975.5f};
        const float noteStart[2] = {0.0f, 0.07f};
        const float length = 0.35f;
        std::vector<float> samples(static_cast<size_t>(length * kRate));
        for (size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            float s = 0.0f;
            for (int n = 0; n < 2; ++n) {
                const float local = t - noteStart[n];
                if (local < 0.0f) continue;
                const float attack = std::fmin(1.0f, local / 0.004f);
                s += 0.4f * attack * std::exp(-local * 14.0f) * std::sin(kTwoPi * notes[n] * local);
            }
            samples[i] = s;
        }
        return AudioClip::Create("Coin", std::move(samples), kRate);
    }();
    return clip;
}

}  // namespace peekaboo
