#include "game/characters/HiderAIController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CageSpot.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"

namespace peekaboo {

namespace {
constexpr float kMinIdle = 1.0f;
constexpr float kMaxIdle = 5.0f;
// Thin agents, so six hiders and the seeker squeeze past each other in corridors.
constexpr float kAgentRadius = 0.1f;
// A cage is cut out of the walkable ground as far as a walker's centre must keep from its bars.
constexpr float kCageCarveRadius = CageEffect::kRadius + kAgentRadius;
// A rest this close to a hiding point is a rest at that point (runs end within 1 of one).
constexpr float kRestPointReach = 1.5f;

int HidePointAt(const HidePositionManager& points, const Vec3& p) {
    int nearest = -1;
    float best = kRestPointReach;
    for (size_t i = 0; i < points.positions.size(); ++i) {
        const Vec3 d = points.positions[i] - p;
        const float distance = glm::length(Vec2(d.x, d.z));
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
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
    if (!navMeshAgent || !hider) return;
    // Caught in a doorway, the cage moves aside rather than close it.
    Transform& body = hider->transform();
    body.SetPosition(CageSpot::Settle(body.position()));
    navMeshAgent->SetObstacle(CageEffect::kRadius, kCageCarveRadius);
}

void HiderAIController::OnGetReleased(Hider* /*rescuer*/, Hider* /*released*/) {
    // The ground comes back first, so the freed hider plans from where it stands.
    if (navMeshAgent) navMeshAgent->ClearObstacle();
    Hide();
    if (!navMeshAgent) return;
    navMeshAgent->speed = agentSpeed;
    navMeshAgent->isStopped = false;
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
    // The index goes in as the point to avoid and comes back as the point drawn, so with two or
    // more points the same one is not drawn twice running. The initial -1 excludes nothing.
    const Vec3 p = points->GetRandomPoint(hidePositionIndex, hidePositionIndex);
    // Shifts the goal by up to 1 unit on the floor plane, so hiders that draw the same point
    // spread out around it.
    navMeshAgent->SetDestination(p + Vec3(u.x, 0.0f, u.y));
    stall_.Reset();
}

void HiderAIController::Rest() {
    const HidePositionManager* points = HidePositionManager::current.Get();
    const int here = points && hider ? HidePointAt(*points, hider->transform().position()) : -1;
    if (here >= 0 && here == restPointIndex_) {
        // Held up beside its last rest (shut in by a cage, say): off to another point at once.
        hidePositionIndex = here;
        Hide();
        return;
    }
    restPointIndex_ = here;
    ToIdleState();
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
                Rest();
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
