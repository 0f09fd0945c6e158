#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using SdlAudioDeviceTest = testing::EngineTest;

// SDL's silent "dummy" driver stands in for a sound card: it consumes the queue as a card would.
TEST_F(SdlAudioDeviceTest, EachFrameTopsUpTheQueueWithMixedSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto created = SdlAudioDevice::Create();
    ASSERT_NE(created, nullptr);
    SdlAudioDevice* device = created.get();
    AudioSystem::Get().SetDevice(std::move(created));
    const int rate = device->sampleRate();
    const long long lead = static_cast<long long>(SdlAudioDevice::kLeadSeconds * rate);

    // A clip shorter than the lead is mixed out in full by the first frame, and stops.
    SceneObject& o = Create("Speaker");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = AudioClip::Create("blip", std::vector<float>(static_cast<size_t>(rate / 50), 0.5f), rate);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    Step();
    EXPECT_GE(device->framesMixed(), lead);
    EXPECT_LE(device->framesMixed(), lead + 1);
    EXPECT_FALSE(source.isPlaying());

    // With the queue full, a frame adds only what has been played meanwhile.
    const long long before = device->framesMixed();
    Step();
    EXPECT_LE(device->framesMixed() - before, lead);
}

}  // namespace
}  // namespace peekaboo
