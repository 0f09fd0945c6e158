#include "game/content/BackgroundMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace peekaboo {
namespace {

TEST(BackgroundMusicTest, ALoopOfHalfAMinuteThatNeverClipsNorFallsSilentAndHasNoSeam) {
    const auto clip = BackgroundMusic::Track();
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), 20.0f);
    EXPECT_LE(clip->length(), 40.0f);
    const std::vector<float>& s = clip->samples();
    const int rate = clip->sampleRate();

    float peak = 0.0f;
    float largestStep = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(s[i]));
        if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(peak, 1.0f);
    // Played end to start, the join is no bigger a step than the music takes anywhere inside.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);

    // Every quarter of a second carries sound.
    const size_t window = static_cast<size_t>(rate) / 4;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double energy = 0.0;
        for (size_t i = at; i < at + window; ++i)
            energy += static_cast<double>(s[i]) * s[i];
        EXPECT_GT(std::sqrt(energy / static_cast<double>(window)), 0.01) << "quiet at " << at / rate << " s";
    }
    EXPECT_EQ(BackgroundMusic::Track(), clip) << "made once";
}

}  // namespace
}  // namespace peekaboo
