/*
 * Keeps one hider's match state and tells the rest of the game when it changes. A change sets the
 * state field first, then the matching animator bool on the current skin, then any effects and
 * callbacks, so handlers already see the new state. StartGame caches the roster; while the match
 * runs, Update looks for caught team-mates within reach and calls GetReleased on them. A capture
 * is announced at once for a computer hider, but through a delayed call for the player's.
 */
#include "game/characters/Hider.h"

#include "engine/animation/AnimationController.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CageEffect.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/MovingEffect.h"
#include "game/characters/PlayerCamera.h"
#include "game/data/ConstManager.h"
#include "game/data/SkinStore.h"

namespace peekaboo {

namespace {
// The player's own capture is announced once the camera's lose sequence has had its moment.
constexpr float kPlayerCaughtAnnounceDelay = 1.5f;
const std::vector<Ref<Hider>> kNoHiders;
}  // namespace

void Hider::Start() {
    OnChangeSkin(SkinStore::Selected(SkinRole::Hider));
}

void Hider::OnChangeSkin(std::int32_t id) {
    // Keeps the number ShowSkin returns, which can differ from id when id is out of range, so
    // CurrentAnimator indexes the skin on show.
    idSkin = ShowSkin(animator, id, SkinRole::Hider);
}

AnimationController* Hider::CurrentAnimator() const {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (idSkin < 0 || static_cast<size_t>(idSkin) >= animator.size()) return nullptr;
    return animator[static_cast<size_t>(idSkin)].Get();
}

void Hider::SetAnimatorBool(const char* name, bool value) {
    if (AnimationController* controller = CurrentAnimator()) controller->SetBool(name, value);
}

const std::vector<Ref<Hider>>& Hider::hiders() const {
    return roster_ ? roster_->hiders : kNoHiders;
}

void Hider::StartGame() {
    isPlaying = true;
    CharacterManager& manager = CharacterManager::Instance();
    seeker = manager.seeker;
    // Set before OnStartGame fires, so its handlers can already use hiders().
    roster_ = Ref<CharacterManager>(&manager);
    OnStartGame.Invoke();
}

void Hider::StopGame() {
    isPlaying = false;
    OnStopGame.Invoke();
}

void Hider::Update() {
    if (isPlaying && state != State::Caught && canRescueOthers) CheckRescueHiders();
}

void Hider::CheckRescueHiders() {
    const std::vector<Ref<Hider>>& list = hiders();
    const Vec3 here = transform().position();
    // By index: a release may run handlers that touch the roster.
    for (size_t i = 0; i < list.size(); ++i) {
        Hider* other = list[i].Get();
        if (!other || other == this || other->state != State::Caught || !other->canBeRescued) continue;
        // Strictly nearer, height included: with the default 0.3, a gap of 0.29 frees and 0.31
        // does not.
        if (math::Distance(here, other->transform().position()) < rescueDistance) {
            other->GetReleased(this);
            if (particleRewardRescue) particleRewardRescue->Play();
        }
    }
}

void Hider::ToIdleState() {
    state = State::Idle;
    SetAnimatorBool("move", false);
    FootStep(false);
}

void Hider::ToMoveState() {
    state = State::Move;
    SetAnimatorBool("move", true);
    if (movingEffect && movingEffect->particleSmoke) movingEffect->particleSmoke->Play();
    FootStep(true);
}

void Hider::ToWinState() {
    state = State::Win;
    SetAnimatorBool("win", true);
    FootStep(false);
}

void Hider::GetCaught() {
    state = State::Caught;
    SetAnimatorBool("sad", true);
    // The player's own capture plays no cage effect and returns early; OnCageEffect raises
    // OnGetCaught later, with the state already Caught meanwhile.
    if (isPlayer) {
        Invoke(&Hider::OnCageEffect, kPlayerCaughtAnnounceDelay);
        if (_cameraController) _cameraController->OnLose();
        return;
    }
    if (cageEffect) cageEffect->Play();
    OnGetCaught.Invoke(this);
}

void Hider::OnCageEffect() {
    OnGetCaught.Invoke(this);
}

void Hider::GetReleased(Hider* subject) {
    // Idle is set before the callback: HiderAIController's handler switches to Move, which a later
    // assignment would overwrite.
    state = State::Idle;
    SetAnimatorBool("sad", false);
    if (cageEffect) cageEffect->Stop();
    OnGetReleased.Invoke(subject, this);
}

void Hider::SetAnimationSpeed(float speed) {
    if (AnimationController* controller = CurrentAnimator()) controller->speed = speed;
}

void Hider::FootStep(bool on) {
    if (cageEffect) cageEffect->FootStep(on);
}

}  // namespace peekaboo
