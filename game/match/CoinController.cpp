/*
 * Turns a coin's visual each frame and handles its one pickup. A trigger contact is checked for
 * tag and then for a Character on the rigid body; only then does Pickup shut the coin down and
 * tell the subscribers, who do the paying.
 */
#include "game/match/CoinController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/Character.h"

namespace peekaboo {

namespace {
// A full turn takes 3.6 seconds.
constexpr float kSpinDegreesPerSecond = 100.0f;
}

void CoinController::Update() {
    // Scaled by the frame's length, so the speed does not depend on the frame rate.
    if (pivot) pivot->transform().Rotate(Vec3(0.0f, Time::deltaTime * kSpinDegreesPerSecond, 0.0f));
}

void CoinController::OnTriggerEnter(Collider& other) {
    // Two characters can reach the coin in the same physics step; the first one takes it.
    if (collected_) return;
    const SceneObject& body = other.sceneObject();
    if (!body.CompareTag("Hider") && !body.CompareTag("Seeker")) return;
    RigidBody* rigidBody = other.attachedRigidbody();
    Character* character = rigidBody ? rigidBody->GetComponent<Character>() : nullptr;
    if (!character) {
        Log::Warning("Coin {}: {} is tagged {} but has no rigid body with a Character", name(), body.name,
                     body.tag);
        return;
    }
    Pickup(*character);
}

void CoinController::Pickup(Character& character) {
    // Set before anything else, so a further contact is refused even while the subscribers are
    // still being called.
    collected_ = true;
    if (particleNormal) particleNormal->Stop();
    if (collider) collider->SetEnabled(false);
    if (pivot) pivot->SetActive(false);
    if (particleCollected) particleCollected->Play();
    if (audioSourceCollected) audioSourceCollected->Play();
    CoinCollectedEvent.Invoke(&character, this);
}

}  // namespace peekaboo
