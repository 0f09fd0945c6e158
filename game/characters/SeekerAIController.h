#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "game/characters/AgentDriver.h"

namespace peekaboo {

class Hider;
class Seeker;

// Drives the seeker in Hide mode: patrols the hiding points with a short look pause at each, turns
// to and walks towards any hider it hears moving, and catches whoever passes the seeker's catch test.
// The seeker holds the state; this only decides.
class SeekerAIController : public AgentDriver {
  public:
    Ref<Seeker> seeker;
    float lookTime = 0.0f;
    // Drawn at every look pause; the pause itself is a standstill.
    float lookRotateSpeed = 0.0f;
    float hearTime = 0.0f;
    float hearRotateSpeed = 0.0f;
    Vec3 hearPosition{0.0f};
    bool isSeekingHearTarget = false;
    Ref<Hider> hearTarget;
    Ref<SceneObject> seekTarget;

    SeekerAIController();

    void Setup(Seeker& driven, NavAgent& agent);
    void OnStartGame() override;
    void OnStopGame() override;

    void Update() override;

    // Patrol: walk to near a hiding point other than the last one.
    void Seek();
    void Seek(const Vec3& position);
    void ToLookState();
    void ToHitState();
    void ToHearState();
};

}  // namespace peekaboo
