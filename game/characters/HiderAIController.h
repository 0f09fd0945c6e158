#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/characters/AgentDriver.h"

namespace peekaboo {

class Hider;

// Drives a computer hider: runs to a random hiding point, stands there 1 to 5 s, runs to another;
// halts while caught and sets off again when freed. It ignores the seeker. A run held up on the
// way (by other hiders in a doorway, or a cage that shuts it in) counts as arrived, but it never
// rests twice in a row at the same hiding point. While caught, its cage is cut out of the ground
// the others walk on. isPlaying stays set after the match stops: the hider keeps counting its idle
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
    // The walk is over, arrived or held up: rest, unless that would be where it rested last.
    void Rest();

    // The hiding point of the last rest, or -1 (a rest away from every point).
    std::int32_t restPointIndex_ = -1;
};

}  // namespace peekaboo
