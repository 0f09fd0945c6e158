/*
 * Creates the mixer on the first request and keeps it in a world-owned system, so later callers
 * get the same object.
 */
#include "game/scenes/GameAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "game/data/ConstManager.h"

namespace peekaboo {

std::shared_ptr<AudioMixer> GameAudio::Mixer() {
    GameAudio& audio = World::Get().GetSystem<GameAudio>();
    if (!audio.mixer_) {
        audio.mixer_ = std::make_shared<AudioMixer>("GameMixer");
        // Each exposed volume is tied to its own group, so music can be silenced without the
        // effects.
        audio.mixer_->ExposeVolume(ConstManager::MusicVolume,
                                   audio.mixer_->AddGroup(ConstManager::MusicGroup));
        audio.mixer_->ExposeVolume(ConstManager::EffectVolume,
                                   audio.mixer_->AddGroup(ConstManager::EffectsGroup));
    }
    return audio.mixer_;
}

}  // namespace peekaboo
