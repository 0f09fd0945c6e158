/*
 * Takes over a navigation agent for its driver, tests it for arrival (false without an agent) and
 * halts it.
 */
#include "game/characters/AgentDriver.h"

#include "engine/navigation/NavAgent.h"

namespace peekaboo {

bool AgentDriver::IsNavMeshAgentReachDestination() const {
    return navMeshAgent && steering::HasArrived(*navMeshAgent, arrivalTolerance_);
}

void AgentDriver::TakeAgent(NavAgent& agent, float radius) {
    navMeshAgent = Ref<NavAgent>(agent);
    // Left on, the agent's own turning would compete with the driver's.
    agent.updateRotation = false;
    agent.radius = radius;
}

void AgentDriver::StopAgent() {
    if (!navMeshAgent) return;
    navMeshAgent->SetVelocity(Vec3(0.0f));
    navMeshAgent->isStopped = true;
}

}  // namespace peekaboo
