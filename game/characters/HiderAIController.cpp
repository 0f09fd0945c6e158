#include "game/characters/HiderAIController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "game/characters/CageEffect.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"

namespace peekaboo {

namespace {
constexpr float kMinIdle = 1.0f;
constexpr float kMaxIdle = 5.0f;
// Thin agents, so six hiders and the seeker squeeze past each other in corridors.
constexpr float kAgentRadius = 0.1f;
}  // namespace

void HiderAIController::Setup(Hider& driven, NavAgent& agent) {
    hider = Ref<Hider>(driven);
    TakeAgent(agent, kAgentRadius);
    agentSpeed = agent.speed;
    Follow(driven);
    driven.OnGetCaught.Subscribe(this, &HiderAIController::OnGetCaught);
    driven.OnGetReleased.Subscribe(this, &HiderAIController::OnGetReleased);
    driven.ToIdleState();
}

void HiderAIController::OnStartGame() {
    isPlaying = true;
    Hide();
}

void HiderAIController::OnStopGame() {
    HaltAgent();
}

void HiderAIController::OnGetCaught(Hider* /*caught*/) {
    HaltAgent();
    if (navMeshAgent) navMeshAgent->obstacleRadius = CageEffect::kRadius;
}

void HiderAIController::OnGetReleased(Hider* /*rescuer*/, Hider* /*released*/) {
    Hide();
    if (!navMeshAgent) return;
    navMeshAgent->speed = agentSpeed;
    navMeshAgent->isStopped = false;
    navMeshAgent->obstacleRadius = 0.0f;
}

void HiderAIController::HaltAgent() {
    if (!navMeshAgent) return;
    navMeshAgent->SetVelocity(Vec3(0.0f));
    navMeshAgent->speed = 0.0f;
    navMeshAgent->isStopped = true;
}

void HiderAIController::Hide() {
    if (!hider) return;
    hider->ToMoveState();
    const Vec2 u = Random::insideUnitCircle();
    HidePositionManager* points = HidePositionManager::current.Get();
    if (!points || !navMeshAgent) return;
    const Vec3 p = points->GetRandomPoint(hidePositionIndex, hidePositionIndex);
    navMeshAgent->SetDestination(p + Vec3(u.x, 0.0f, u.y));
    stall_.Reset();
}

void HiderAIController::ToIdleState() {
    if (hider) hider->ToIdleState();
    idleTime = Random::Range(kMinIdle, kMaxIdle);
}

void HiderAIController::Update() {
    if (!isPlaying || !hider || !navMeshAgent) return;
    const float dt = Time::deltaTime;
    switch (hider->state) {
        case Hider::State::Move:
            // A halted agent (after the match) is not held up: it stays in Move.
            if (IsNavMeshAgentReachDestination() ||
                (!navMeshAgent->isStopped && stall_.Stalled(hider->transform().position(), dt))) {
                ToIdleState();
            } else {
                steering::FaceVelocity(hider->transform(), navMeshAgent->velocity(), dt);
            }
            break;
        case Hider::State::Idle:
            idleTime -= dt;
            if (idleTime < 0.0f) Hide();
            break;
        case Hider::State::Caught:
        case Hider::State::Win:
            break;
    }
}

}  // namespace peekaboo
