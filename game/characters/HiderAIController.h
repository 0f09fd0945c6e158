#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/AgentSteering.h"

namespace peekaboo {

class Hider;
class NavAgent;

// Drives a computer hider: runs to a random hiding point, stands there 1 to 5 s, runs to another;
// halts while caught and sets off again when freed. It ignores the seeker. A run held up on the
// way (by a cage or another hider in the way) counts as arrived. While caught, its cage keeps the
// other walkers off.
class HiderAIController : public Component {
  public:
    Ref<Hider> hider;
    Ref<NavAgent> navMeshAgent;
    float idleTime = 0.0f;
    // The agent's speed before any capture, restored on release.
    float agentSpeed = 0.0f;
    std::int32_t hidePositionIndex = -1;
    // Stays set after the match stops: the hider keeps counting its idle time.
    bool isPlaying = false;

    void Setup(Hider& driven, NavAgent& agent);
    void OnStartGame();
    void OnStopGame();
    void OnGetCaught(Hider* caught);
    void OnGetReleased(Hider* rescuer, Hider* released);

    void Update() override;
    void OnDestroy() override;

    void Hide();
    void ToIdleState();
    bool IsNavMeshAgentReachDestination() const;

  private:
    void HaltAgent();

    steering::StallWatch stall_;
};

}  // namespace peekaboo
