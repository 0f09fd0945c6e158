#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/AgentSteering.h"

namespace peekaboo {

class NavAgent;

// What the computer hider and seeker drivers share, as PlayerDriver is for the player's: the
// navigation agent they steer, the hiding point they last headed for, the stall watch and following
// the driven character's match start and stop. The subscriptions end with this component: a
// subscriber whose object is gone is dropped by the character's callback lists.
class AgentDriver : public Component {
  public:
    Ref<NavAgent> navMeshAgent;
    std::int32_t hidePositionIndex = -1;
    bool isPlaying = false;

    virtual void OnStartGame() = 0;
    virtual void OnStopGame() = 0;

    // The agent has reached its destination, within this driver's tolerance.
    bool IsNavMeshAgentReachDestination() const;

  protected:
    explicit AgentDriver(float arrivalTolerance) : arrivalTolerance_(arrivalTolerance) {}

    // Takes the agent: of the given radius, and turned by the driver rather than by the agent.
    void TakeAgent(NavAgent& agent, float radius);
    // Stands the agent still where it is.
    void StopAgent();

    template <typename Driven>
    void Follow(Driven& driven) {
        driven.OnStartGame.Subscribe(this, &AgentDriver::OnStartGame);
        driven.OnStopGame.Subscribe(this, &AgentDriver::OnStopGame);
    }

    steering::StallWatch stall_;

  private:
    float arrivalTolerance_;
};

}  // namespace peekaboo
