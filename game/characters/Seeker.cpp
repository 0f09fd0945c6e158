/*
 * Holds the seeker's state and skin and answers whether a given hider can be caught or heard.
 * StartGame must run before a catch can succeed, because it fills in the squared catch range, the
 * wall mask and the roster that hiders() reads. The state methods store the new state and set a
 * flag on the current skin's animator; moving the seeker is left to its drivers.
 */
#include "game/characters/Seeker.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/data/ConstManager.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

namespace {
// cos of about 45.57 degrees: the half-angle in which the seeker can catch.
constexpr float kCatchFacingDot = 0.7f;
// The wall ray leaves from about chest height, so low props at the feet do not matter.
constexpr float kCatchRayHeight = 0.5f;
// hiders() returns this by reference when there is no roster, so it has to outlive the call.
const std::vector<Ref<Hider>> kNoHiders;
}  // namespace

void Seeker::Start() {
    OnChangeSkin(SkinStore::Selected(SkinRole::Seeker));
}

void Seeker::OnChangeSkin(std::int32_t id) {
    // Keeps the skin really shown, which is 0 and not id when id is out of range.
    idSkin = ShowSkin(animator, id, SkinRole::Seeker);
}

AnimationController* Seeker::SeekerAnimator() const {
    if (idSkin < 0 || static_cast<size_t>(idSkin) >= animator.size()) return nullptr;
    return animator[static_cast<size_t>(idSkin)].Get();
}

void Seeker::SetAnimatorBool(const char* name, bool value) {
    if (AnimationController* controller = SeekerAnimator()) controller->SetBool(name, value);
}

const std::vector<Ref<Hider>>& Seeker::hiders() const {
    return roster_ ? roster_->hiders : kNoHiders;
}

void Seeker::StartGame() {
    // Squared once so that CanCatch needs no square root. Changing catchDistance during a match
    // would alter the ray length but not this limit.
    catchDistanceSqr = catchDistance * catchDistance;
    isPlaying = true;
    roster_ = Ref<CharacterManager>(&CharacterManager::Instance());
    wallBitmask = LayerMask::GetMask({"Wall", "Door"});
    // Subscribers run inside this call, so the range, roster and mask are set before it.
    OnStartGame.Invoke();
}

void Seeker::StopGame() {
    isPlaying = false;
    OnStopGame.Invoke();
}

bool Seeker::CanCatch(Hider& hider) {
    const Vec3 origin = transform().position();
    const Vec3 toHider = hider.transform().position() - origin;
    const float sqr = glm::dot(toHider, toHider);
    // The cheap tests come before the ray. With a range of 2, a hider exactly 2 away gives 4 < 4
    // and is refused; the negated form also refuses a NaN distance.
    if (!hider.canBeCaught || hider.state == Hider::State::Caught || !(sqr < catchDistanceSqr)) return false;

    const Vec3 direction = math::Normalized(toHider);
    // A hider 1 ahead and 1 to the side gives a dot of about 0.707 and just passes.
    if (!(glm::dot(direction, transform().forward()) > kCatchFacingDot)) return false;

    RaycastHit hit;
    const Vec3 rayOrigin = origin + Vec3(0.0f, kCatchRayHeight, 0.0f);
    // A wall counts only when it is no farther than the hider. For a hider 1 away, a hit at 0.5
    // gives 1 < 0.25, which is false, so the catch is blocked; a hit at 1.5 gives 1 < 2.25 and
    // does not block it.
    if (Physics::Raycast(rayOrigin, direction, catchDistance, wallBitmask, hit) &&
        !(sqr < hit.distance * hit.distance)) {
        return false;
    }
    if (particleRewardCatch) particleRewardCatch->Play();
    return true;
}

bool Seeker::CanHear(const Hider& hider) const {
    return math::Distance(hider.transform().position(), transform().position()) < hearDistance &&
           hider.state == Hider::State::Move;
}

void Seeker::CheckCatchHiders() {
    const std::vector<Ref<Hider>>& list = hiders();
    // The size and element are read afresh each round, so the loop holds no iterator that a change
    // to the list during GetCaught could break.
    for (size_t i = 0; i < list.size(); ++i) {
        if (Hider* hider = list[i].Get(); hider && CanCatch(*hider)) hider->GetCaught();
    }
}

void Seeker::ToStartState() {
    state = State::Start;
    SetAnimatorBool("move", false);
}

void Seeker::ToSeekState() {
    state = State::Seek;
    SetAnimatorBool("move", true);
}

void Seeker::ToHitState() {
    state = State::Hit;
    SetAnimatorBool("move", false);
}

void Seeker::ToLookState() {
    state = State::Look;
    SetAnimatorBool("move", false);
}

void Seeker::ToHearState() {
    state = State::Hear;
    SetAnimatorBool("move", false);
}

void Seeker::ToWinState() {
    state = State::Win;
    // Win and Lose each raise a flag of their own and leave "move" as it was.
    SetAnimatorBool("win", true);
}

void Seeker::ToLoseState() {
    state = State::Lose;
    SetAnimatorBool("sad", true);
}

void Seeker::SetAnimationSpeed(float speed) {
    if (AnimationController* controller = SeekerAnimator()) controller->speed = speed;
}

}  // namespace peekaboo
