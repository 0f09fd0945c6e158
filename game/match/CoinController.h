#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace peekaboo {

class AudioSource;
class Character;
class Collider;
class ParticleEffect;

// A coin lying in a level: it spins until a character walks into it, then bursts, chimes and hides.
// It stays hidden until the level goes.
class CoinController : public Component {
  public:
    int value = 1;
    Ref<Collider> collider;
    // The spinning visual; hidden at the pickup.
    Ref<SceneObject> pivot;
    Ref<AudioSource> audioSourceCollected;
    Ref<ParticleEffect> particleNormal;
    Ref<ParticleEffect> particleCollected;

    // Every pickup by any character, with the coin; the pointers live for the call.
    static inline CallbackList<Character*, CoinController*> CoinCollectedEvent;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    bool collected() const { return collected_; }

  private:
    void Pickup(Character& character);

    bool collected_ = false;
};

// Coin subscribers belong to one run.
inline const RunState::Entry kCoinControllerRunState{"CoinController::CoinCollectedEvent",
                                                     [] { CoinController::CoinCollectedEvent.Clear(); }};

}  // namespace peekaboo
