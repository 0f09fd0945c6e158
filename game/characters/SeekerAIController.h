#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "game/characters/AgentSteering.h"

namespace peekaboo {

class Hider;
class NavAgent;
class Seeker;

// Drives the seeker in Hide mode: patrols the hiding points with a short look pause at each, turns
// to and walks towards any hider it hears moving, and catches whoever passes the seeker's catch test.
// The seeker holds the state; this only decides.
class SeekerAIController : public Component {
  public:
    Ref<Seeker> seeker;
    Ref<NavAgent> navMeshAgent;
    float lookTime = 0.0f;
    // Drawn at every look pause; the pause itself is a standstill.
    float lookRotateSpeed = 0.0f;
    float hearTime = 0.0f;
    float hearRotateSpeed = 0.0f;
    Vec3 hearPosition{0.0f};
    bool isSeekingHearTarget = false;
    Ref<Hider> hearTarget;
    Ref<SceneObject> seekTarget;
    std::int32_t hidePositionIndex = -1;
    bool isPlaying = false;

    void Setup(Seeker& driven, NavAgent& agent);
    void OnStartGame();
    void OnStopGame();

    void Update() override;
    void OnDestroy() override;

    // Patrol: walk to near a hiding point other than the last one.
    void Seek();
    void Seek(const Vec3& position);
    void ToLookState();
    void ToHitState();
    void ToHearState();
    bool IsNavMeshAgentReachDestination() const;

  private:
    steering::StallWatch stall_;
};

}  // namespace peekaboo
