#pragma once

#include "engine/core/Ref.h"
#include "game/characters/AgentDriver.h"

namespace peekaboo {

class Hider;

// Drives a computer hider: runs to a random hiding point, stands there 1 to 5 s, runs to another;
// halts while caught and sets off again when freed. It ignores the seeker. A run held up on the
// way (by a cage or another hider in the way) counts as arrived. While caught, its cage keeps the
// other walkers off. isPlaying stays set after the match stops: the hider keeps counting its idle
// time.
class HiderAIController : public AgentDriver {
  public:
    Ref<Hider> hider;
    float idleTime = 0.0f;
    // The agent's speed before any capture, restored on release.
    float agentSpeed = 0.0f;

    HiderAIController() : AgentDriver(0.0f) {}

    void Setup(Hider& driven, NavAgent& agent);
    void OnStartGame() override;
    void OnStopGame() override;
    void OnGetCaught(Hider* caught);
    void OnGetReleased(Hider* rescuer, Hider* released);

    void Update() override;

    void Hide();
    void ToIdleState();

  private:
    void HaltAgent();
};

}  // namespace peekaboo
