/*
 * Keeps the list of playing sources and lends it to one device. Render updates that device, and
 * the null device answers by calling back into Mix or Advance, which move the sources on and drop
 * the finished ones. Play and Stop edit the same list under the device's lock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace peekaboo {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {
    playing_.reserve(64);
    device_->Open(*this);
}

AudioSystem::~AudioSystem() {
    if (device_) device_->Close();
}

AudioSystem& AudioSystem::Get() {
    return World::Get().GetSystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    World* world = World::Current();
    return world ? world->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Closed before the new one opens, so the list has one driver at a time; sources already
    // playing carry on at the new rate.
    if (device_) device_->Close();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    device_->Open(*this);
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const int rate = device_->sampleRate();
    for (AudioSource* source : playing_)
        source->MixInto(out, frames, rate, masterVolume);
    // Sources that finished marked themselves stopped; drop them without reallocating.
    std::erase_if(playing_, [](AudioSource* s) { return !s->isPlaying(); });
}

void AudioSystem::Advance(int frames) {
    const int rate = device_->sampleRate();
    for (AudioSource* source : playing_)
        source->Advance(frames, rate);
    std::erase_if(playing_, [](AudioSource* s) { return !s->isPlaying(); });
}

void AudioSystem::Render() {
    device_->Update(Time::unscaledDeltaTime);
}

void AudioSystem::Play(AudioSource& source) {
    device_->Lock();
    source.playingClip_ = source.clip;
    source.position_ = 0.0;
    source.playing_ = true;
    // Replaying a listed source only rewinds it; a second entry would mix and advance it twice per
    // block.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
    device_->Unlock();
}

void AudioSystem::Stop(AudioSource& source) {
    device_->Lock();
    source.playing_ = false;
    source.position_ = 0.0;
    source.playingClip_.reset();
    // The list holds raw pointers, so a source must leave it before it is destroyed.
    std::erase(playing_, &source);
    device_->Unlock();
}

}  // namespace peekaboo
