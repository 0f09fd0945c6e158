/*
 * Decides what a computer seeker does each frame while the match runs. Update first advances the
 * current state (walking, pausing to look, turning towards a sound, or facing its catch), then
 * tests the hiders for a catch, then listens for one to chase. The usual cycle is Seek, Look,
 * Seek; a sound leads through Hear into a Seek marked by isSeekingHearTarget, which ignores
 * further sounds until that walk ends. The seeker object holds the state, while the timers,
 * hearing target and turn rate live here.
 */
#include "game/characters/SeekerAIController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "game/characters/AgentSteering.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"

namespace peekaboo {

namespace {
// The seeker outruns the hiders a little.
constexpr float kSpeedFactor = 1.25f;
constexpr float kAgentRadius = 0.1f;
constexpr float kArrivalTolerance = 0.01f;
constexpr float kMinLook = 0.5f;
constexpr float kMaxLook = 0.75f;
constexpr float kLookTurnRate = 120.0f;
constexpr float kMinHearTurn = 0.7f;
constexpr float kMaxHearTurn = 1.0f;
}  // namespace

SeekerAIController::SeekerAIController() : AgentDriver(kArrivalTolerance) {}

void SeekerAIController::Setup(Seeker& driven, NavAgent& agent) {
    seeker = Ref<Seeker>(driven);
    TakeAgent(agent, kAgentRadius);
    // Scales the speed the agent holds after TakeAgent: 4 becomes 5.
    agent.speed *= kSpeedFactor;
    Follow(driven);
}

void SeekerAIController::OnStartGame() {
    isPlaying = true;
    // Without this, a flag left from an earlier match would make the first patrol deaf.
    isSeekingHearTarget = false;
    Seek();
}

void SeekerAIController::OnStopGame() {
    isPlaying = false;
    StopAgent();
}

void SeekerAIController::Seek() {
    const Vec2 u = Random::insideUnitCircle();
    HidePositionManager* points = HidePositionManager::current.Get();
    if (!points) return;
    const Vec3 p = points->GetRandomPoint(hidePositionIndex, hidePositionIndex);
    Seek(p + Vec3(u.x, 0.0f, u.y));
}

// Common start of patrol and sound walks. It has to undo the StopAgent of the pauses, and it
// restarts the stall check so that time held up on an earlier walk does not count against this
// one.
void SeekerAIController::Seek(const Vec3& position) {
    if (!seeker || !navMeshAgent) return;
    seeker->ToSeekState();
    navMeshAgent->SetDestination(position);
    navMeshAgent->isStopped = false;
    stall_.Reset();
}

void SeekerAIController::ToLookState() {
    if (!seeker || !navMeshAgent) return;
    seeker->ToLookState();
    StopAgent();
    lookTime = Random::Range(kMinLook, kMaxLook);
    lookRotateSpeed = Random::Range(0, 2) == 0 ? kLookTurnRate : -kLookTurnRate;
}

void SeekerAIController::ToHitState() {
    if (!seeker || !navMeshAgent) return;
    seeker->ToHitState();
    StopAgent();
}

void SeekerAIController::ToHearState() {
    if (!seeker || !navMeshAgent) return;
    seeker->ToHearState();
    StopAgent();

    // Both angles are 360 minus a yaw, so b - a is the target's yaw minus the seeker's. Facing 90
    // with the sound towards +z, a is 0 and b is 270, and delta goes from 270 to -90.
    const Vec3 v = hearPosition - seeker->transform().position();
    float a = std::atan2(-v.x, v.z) * math::kRad2Deg;
    if (a < 0.0f) a += 360.0f;
    float b = 360.0f - seeker->transform().eulerAngles().y;
    if (b < 0.0f) b += 360.0f;
    // Shortest signed turn in (-180, 180]; a sound straight behind turns by +180.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;

    hearTime = Random::Range(kMinHearTurn, kMaxHearTurn);
    // Spreads the whole turn over hearTime: -90 degrees in 0.9 s is -100 degrees per second.
    hearRotateSpeed = delta / hearTime;
}

void SeekerAIController::Update() {
    if (!isPlaying || !seeker || !navMeshAgent) return;
    const float dt = Time::deltaTime;
    // Kept because the switch may change the state; the deafness test below goes by the state the
    // frame began in.
    const Seeker::State startState = seeker->state;
    Transform& body = seeker->transform();
    const std::vector<Ref<Hider>>& hiders = seeker->hiders();

    switch (startState) {
        case Seeker::State::Seek:
            // Held up on the way, it looks round where it is, as on arrival.
            if (IsNavMeshAgentReachDestination() || stall_.Stalled(body.position(), dt)) {
                ToLookState();
            } else {
                steering::FaceVelocity(body, navMeshAgent->velocity(), dt);
            }
            break;
        case Seeker::State::Hit:
            if (!hiders.empty() && hiders[0]) {
                const Vec3 target = hiders[0]->transform().position();
                // Standing on the target gives no direction; keep the heading then.
                if (math::SqrMagnitude(target - body.position()) > 1e-8f) body.LookAt(target);
            }
            break;
        case Seeker::State::Hear: {
            hearTime -= dt;
            // Follow the target while it stays audible.
            if (hearTarget && seeker->CanHear(*hearTarget)) hearPosition = hearTarget->transform().position();
            // The rate was fixed in ToHearState, so a moving target shifts where the seeker walks
            // next, not how far it turns now.
            body.Rotate(Vec3(0.0f, dt * hearRotateSpeed, 0.0f));
            if (hearTime < 0.0f) {
                isSeekingHearTarget = true;
                const Vec2 u = Random::insideUnitCircle();
                // The agent walks to the nearest reachable point of this.
                Seek(hearPosition + Vec3(u.x, u.y, 0.0f));
            }
            break;
        }
        case Seeker::State::Look:
            lookTime -= dt;
            if (lookTime < 0.0f) {
                isSeekingHearTarget = false;
                Seek();
            }
            break;
        default:
            break;
    }

    // By index: catch handlers run game logic that may read the roster.
    for (size_t i = 0; i < hiders.size(); ++i) {
        Hider* hider = hiders[i].Get();
        if (!hider || !seeker->CanCatch(*hider)) continue;
        hider->GetCaught();
        // Only the first roster entry leads to Hit, which no case above leaves; after other
        // catches the seeker carries on as it was.
        if (i == 0) ToHitState();
    }

    const bool deaf = startState == Seeker::State::Hit || startState == Seeker::State::Hear ||
                      (startState == Seeker::State::Seek && isSeekingHearTarget);
    if (deaf) return;
    for (size_t i = 0; i < hiders.size(); ++i) {
        Hider* hider = hiders[i].Get();
        if (!hider || !seeker->CanHear(*hider)) continue;
        hearTarget = Ref<Hider>(hider);
        // Must precede ToHearState, which works out the turn from hearPosition. The first audible
        // hider in roster order is taken, not the nearest.
        hearPosition = hider->transform().position();
        ToHearState();
        return;
    }
}

}  // namespace peekaboo
