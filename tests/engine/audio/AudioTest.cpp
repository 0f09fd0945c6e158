/*
 * Checks the audio engine from decibel gains up to single mixed samples, without sound hardware.
 * The mixer and clip tests work on plain objects. The source tests build on a fixture that makes
 * sources in a scene and steps whole frames, then reads the play state, the play time and the peak
 * of the last mixed block. One test bypasses the frame loop and calls the source's mixing
 * directly, comparing it sample by sample with its own reference. Time scale and the audio system
 * are shared state, so tests restore the scale and stop sources between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// A constant level instead of a wave, so the peak of a mixed block equals level times gain
// wherever the block starts. Adding 0.5 rounds the sample count to nearest, as seconds * rate may
// land just below a whole number in float.
std::shared_ptr<const AudioClip> Tone(float seconds, int rate = 48000, float level = 0.8f) {
    return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * rate + 0.5f), level),
                             rate);
}

TEST(AudioMixerTest, ExposedParametersInDecibels) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    auto effects = mixer.AddGroup("Effects");
    mixer.ExposeVolume("MusicVolume", music);
    mixer.ExposeVolume("EffectVolume", effects);
    struct Case {
        float set;
        float stored;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1. Input is clamped to -80..20 before it is stored: -200
    // reads back as -80 and counts as silence, 40 reads back as 20, a gain of 10.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},     {-80.0f, -80.0f, 0.0f},  {-6.0206f, -6.0206f, 0.5f},
        {-20.0f, -20.0f, 0.1f}, {-200.0f, -80.0f, 0.0f}, {40.0f, 20.0f, 10.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.set));
        float db = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
        EXPECT_FLOAT_EQ(db, c.stored);
        EXPECT_NEAR(music->Gain(), c.gain, 1e-4f) << c.set;
        // Moving one exposed parameter must leave the sibling group alone.
        EXPECT_FLOAT_EQ(effects->Gain(), 1.0f);
    }
    // Groups multiply down the tree.
    mixer.SetFloat("MusicVolume", -6.0206f);
    // Both levels now halve the signal: 0.5 * 0.5 = 0.25.
    mixer.master()->SetVolumeDb(-6.0206f);
    EXPECT_NEAR(music->Gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDb(0.0f), AudioMixer::kSilenceDb);

    LogCapture log;
    // A marker value: a failed GetFloat must leave the caller's variable untouched.
    float db = 123.0f;
    EXPECT_FALSE(mixer.SetFloat("Volume", -80.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume", db));
    EXPECT_EQ(db, 123.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no exposed parameter 'Volume'"));
    // NaN is refused and the earlier -6.0206 stays, since a stored NaN would spread into each gain
    // computed from it.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    mixer.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, -6.0206f);
}

TEST(AudioClipTest, LengthFromSamplesAndRateAndABrokenRateIsAnEmptyClip) {
    EXPECT_FLOAT_EQ(AudioClip("a", std::vector<float>(22050), 44100).length(), 0.5f);
    LogCapture log;
    // With a rate of 0 the length would be a division by zero; it must come out as 0 with an error
    // logged.
    AudioClip broken("b", std::vector<float>(100), 0);
    EXPECT_EQ(broken.length(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'b'"));
}

// Frames are 0.02 s of real time; the null device mixes 960 samples a frame at 48 kHz.
class AudioSourceTest : public testing::EngineTest {
  protected:
    // The base set-up runs first, then metering is switched on, which the lastPeak() checks depend
    // on.
    void SetUp() override {
        EngineTest::SetUp();
        device().SetMetering(true);
    }
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip) {
        auto& source = Create("Sound").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    // The cast is unchecked and holds only while the fixture's audio system runs on the null
    // device.
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(AudioSystem::Get().device()); }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTime) {
    struct Case {
        float seconds;
        int rate;
        float pitch;
        int frames;
    };
    // Mixed or only advanced (nobody listening), a clip ends on the same frame.
    for (const bool metering : {true, false}) {
        device().SetMetering(metering);
        // Frames are seconds / pitch / 0.02: 1 s at pitch 2 lasts 0.5 s, so 25 frames. The clip's
        // own rate must not change that.
        for (const Case c :
             {Case{1.0f, 48000, 1.0f, 50}, Case{0.5f, 22050, 1.0f, 25}, Case{1.0f, 48000, 2.0f, 25}}) {
            AudioSource& source = MakeSource(Tone(c.seconds, c.rate));
            source.pitch = c.pitch;
            source.Play();
            Time::timeScale = 0.0f;  // a paused game does not stop sound
            // Stops one frame short of the end, so the next step pins the exact frame on which
            // playback finishes.
            Step(c.frames - 1);
            EXPECT_TRUE(source.isPlaying()) << c.rate << " " << c.pitch << " " << metering;
            Step(1);
            EXPECT_FALSE(source.isPlaying()) << c.rate << " " << c.pitch << " " << metering;
            EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
            // The scale is static, so it is put back before the next case.
            Time::timeScale = 1.0f;
        }
    }
}

TEST_F(AudioSourceTest, PlayRestartsStopStopsAndALoopGoesOn) {
    AudioSource& source = MakeSource(Tone(0.2f));
    source.Play();
    Step(5);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // Nine frames are 0.18 s of the 0.2 s clip. Had Play not restarted it, 5 + 9 frames would
    // already be past the end.
    Step(9);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    Step();
    EXPECT_EQ(device().lastPeak(), 0.0f);

    source.loop = true;
    source.Play();
    // 25 frames are 0.5 s: two full passes of 0.2 s and 0.1 s into the third.
    Step(25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-3f);

    // Changing the clip mid-play only matters at the next Play.
    source.clip = nullptr;
    // These frames carry the loop to 0.6 s, the end of its third pass, with the old clip still
    // sounding.
    Step(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(device().lastPeak(), 0.8f, 1e-5f);
}

TEST_F(AudioSourceTest, MixedLevelFollowsVolumeGroupAndExposedParameter) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    mixer.ExposeVolume("MusicVolume", music);
    AudioSource& source = MakeSource(Tone(10.0f, 48000, 0.8f));
    source.volume = 0.5f;
    source.outputAudioMixerGroup = music;
    source.loop = true;
    source.Play();
    struct Case {
        float db;
        float peak;
    };
    // The peak is 0.8 * 0.5 * group gain, so 0.4 at 0 dB. Returning to 0 dB last shows that a
    // silenced source keeps playing and can be heard again.
    for (const Case c : {Case{0.0f, 0.4f}, Case{-6.0206f, 0.2f}, Case{-80.0f, 0.0f}, Case{0.0f, 0.4f}}) {
        mixer.SetFloat("MusicVolume", c.db);
        Step();
        EXPECT_NEAR(device().lastPeak(), c.peak, 1e-4f) << c.db;
    }
    // Two sources add up.
    AudioSource& other = MakeSource(Tone(10.0f, 48000, 0.1f));
    // The first source was left at 0 dB with a peak of 0.4, and this one adds 0.1.
    other.Play();
    Step();
    EXPECT_NEAR(device().lastPeak(), 0.5f, 1e-4f);
}

// The mix against a plain reference: linear interpolation between neighbours, a loop blending its
// end into its start, a clip that ends inside the block, at the rates and pitches the game uses.
TEST_F(AudioSourceTest, MixedSamplesInterpolateTheClipAcrossBlocksLoopsAndTheEnd) {
    struct Case {
        int clipRate;
        float pitch;
        bool loop;
        int clipSamples;
    };
    // With 4096 output samples per case, the 3000-sample clip ends inside the sixth block, while
    // the 2000-sample one, read at about 0.46 samples per output, is still playing at the end.
    // Pitch 0 never moves off the first sample.
    const Case cases[] = {{48000, 1.0f, false, 3000}, {22050, 1.0f, false, 2000}, {22050, 1.3f, true, 700},
                          {44100, 0.5f, true, 301},   {22050, 2.0f, false, 999},  {48000, 0.0f, true, 10}};
    constexpr int kRate = 48000;
    constexpr int kBlock = 512;
    for (const Case& c : cases) {
        std::vector<float> ramp(static_cast<size_t>(c.clipSamples));
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = std::sin(0.37f * static_cast<float>(i)) * 0.9f;
        AudioSource& source = MakeSource(AudioClip::Create("ramp", ramp, c.clipRate));
        source.pitch = c.pitch;
        source.loop = c.loop;
        source.volume = 0.5f;
        source.Play();
        // Clip samples advanced per output sample: 22050 / 48000 * 2 = 0.91875.
        const double step = static_cast<double>(c.clipRate) / kRate * c.pitch;
        const double count = static_cast<double>(ramp.size());
        double position = 0.0;
        bool playing = true;
        for (int block = 0; block < 8; ++block) {
            // Starts at 0.25 rather than 0 to prove that mixing adds to the buffer instead of
            // overwriting it.
            std::vector<float> out(kBlock, 0.25f);
            source.MixInto(out.data(), kBlock, kRate, 1.0f);
            for (int i = 0; i < kBlock; ++i) {
                float expected = 0.25f;
                // Checked before reading, so the index stays inside the clip. fmod keeps the
                // fraction past the end, so a loop does not drift.
                if (playing && position >= count) {
                    if (c.loop) {
                        position = std::fmod(position, count);
                    } else {
                        playing = false;
                    }
                }
                if (playing) {
                    const auto index = static_cast<size_t>(position);
                    const double frac = position - static_cast<double>(index);
                    // The last sample blends towards the first in a loop; otherwise it is its own
                    // neighbour and simply holds its value.
                    const size_t next = index + 1 < ramp.size() ? index + 1 : (c.loop ? 0 : index);
                    expected += 0.5f * static_cast<float>(ramp[index] + (ramp[next] - ramp[index]) * frac);
                    position += step;
                }
                ASSERT_NEAR(out[static_cast<size_t>(i)], expected, 1e-4f)
                    << c.clipRate << " " << c.pitch << " block " << block << " sample " << i;
            }
            // A clip used up by the block's last sample must report stopped right after that
            // block, not one block later.
            if (playing && position >= count && !c.loop) playing = false;
            EXPECT_EQ(source.isPlaying(), playing) << c.clipRate << " " << c.pitch << " block " << block;
        }
        source.Stop();
    }
}

TEST_F(AudioSourceTest, RefusesWithoutClipOrWhenInactiveAndStopsWhenHiddenOrDestroyed) {
    LogCapture log;
    AudioSource& empty = MakeSource(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip to play"));

    AudioSource& hidden = MakeSource(Tone(1.0f));
    hidden.sceneObject().SetActive(false);
    hidden.Play();
    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play while inactive"));

    // Set only after the refused Play, so that activating the object is what starts the sound.
    hidden.playOnAwake = true;
    hidden.sceneObject().SetActive(true);
    EXPECT_TRUE(hidden.isPlaying());
    hidden.sceneObject().SetActive(false);
    EXPECT_FALSE(hidden.isPlaying());

    AudioSource& doomed = MakeSource(Tone(1.0f));
    doomed.Play();
    // Only this source counts: the empty one never started and the hidden one stopped on
    // deactivation.
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 1);
    SceneObject::Destroy(doomed.sceneObject());
    Step(2);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0);
}

}  // namespace
}  // namespace peekaboo
