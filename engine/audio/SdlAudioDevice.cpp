/*
 * Opens an SDL output and keeps its queue filled from the main thread. Create returns a device
 * that is still paused, Open attaches the system and starts playback, and each Update measures
 * what is left in the queue and mixes just enough to restore the lead. Close detaches the system
 * and silences the output but keeps the SDL device, which the destructor releases.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace peekaboo {

namespace {
constexpr int kBlockFrames = 1024;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound device, the game plays silently: {}", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning("No sound device, the game plays silently: {}", SDL_GetError());
        // Balances the successful init above; once a device exists, its destructor does this
        // instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->device_ = id;
    // The rate the system mixes at, so it has to be the one SDL settled on.
    device->sampleRate_ = have.freq;
    device->block_.resize(kBlockFrames);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Open(AudioSystem& system) {
    system_ = &system;
    // Drops sound left in the queue so that playback starts with fresh samples.
    SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Close() {
    system_ = nullptr;
    SDL_PauseAudioDevice(device_, 1);
    SDL_ClearQueuedAudio(device_);
}

// The frame time is not needed: the queue itself shows how much has been played.
void SdlAudioDevice::Update(float) {
    if (!system_) return;
    // SDL reports bytes; with one float per frame, dividing by its size gives frames.
    const long long queued = SDL_GetQueuedAudioSize(device_) / static_cast<long long>(sizeof(float));
    // At 48000 Hz the lead is 0.08 * 48000 = 3840 frames, so with 3000 queued 840 are missing. A
    // full queue gives zero or less and skips the loop.
    long long missing = static_cast<long long>(kLeadSeconds * sampleRate_) - queued;
    while (missing > 0) {
        // Limited to the size of the buffer: 3840 missing frames go out as three blocks of 1024
        // and one of 768.
        const int frames = static_cast<int>(std::min<long long>(missing, kBlockFrames));
        system_->Mix(block_.data(), frames);
        SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(frames * sizeof(float)));
        framesMixed_ += frames;
        missing -= frames;
    }
}

}  // namespace peekaboo
