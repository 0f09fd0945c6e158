/*
 * Watches the match by polling and turns changes into effects. Awake builds a pool of pop-ups and
 * one particle emitter, both reused for the whole match. Update compares each hider's state, the
 * outcome and the coin balance with what it remembered from the frame before; catches and pickups
 * leave a place in eventAt_, and a rise of the balance found later in that Update is shown there.
 * LateUpdate then moves the view for the shake a catch started.
 */
#include "game/match/MatchFeedback.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldText.h"
#include "game/characters/CharacterManager.h"
#include "game/data/UserData.h"
#include "game/match/CoinController.h"
#include "game/match/GameFlow.h"
#include "game/screens/MomentView.h"
#include "game/screens/UiTheme.h"
#include "game/screens/WinView.h"

namespace peekaboo {

namespace {

constexpr Color kPopupColor{1.0f, 0.86f, 0.2f, 1.0f};
constexpr float kPopupSize = 0.32f;
// Above a character's head, and where a coin floats.
constexpr float kHeadHeight = 2.4f;
constexpr int kBurstParticles = 36;

const std::array<Color, 5> kBurstColors{{{1.0f, 0.35f, 0.45f, 1.0f},
                                         {1.0f, 0.85f, 0.2f, 1.0f},
                                         {0.3f, 0.8f, 1.0f, 1.0f},
                                         {0.5f, 1.0f, 0.45f, 1.0f},
                                         {1.0f, 1.0f, 1.0f, 1.0f}}};

}  // namespace

void MatchFeedback::Awake() {
    Scene& scene = sceneObject().scene();
    for (int i = 0; i < kPopupCount; ++i) {
        SceneObject& object = scene.CreateObject("CoinPopup" + std::to_string(i), &sceneObject());
        WorldText& text = object.AddComponent<WorldText>();
        text.color = kPopupColor;
        text.characterSize = kPopupSize;
        object.SetActive(false);
        popups_[static_cast<size_t>(i)] = {Ref<SceneObject>(&object), Ref<WorldText>(&text), Vec3{0.0f},
                                           0.0f};
    }
    SceneObject& burstObject = scene.CreateObject("CatchBurst", &sceneObject());
    ParticleEffect& burst = burstObject.AddComponent<ParticleEffect>();
    // Room for two bursts at once, so a second catch soon after the first still gets its
    // particles.
    burst.maxParticles = kBurstParticles * 2;
    // In world space the particles already flying stay on their paths when Burst moves the emitter
    // to the next place.
    burst.simulationSpace = ParticleSpace::World;
    burst.shape = ParticleShape::Sphere;
    burst.shapeRadius = 0.3f;
    burst.startLifetime = 0.8f;
    burst.startSpeed = 4.0f;
    burst.startSize = 0.2f;
    burst.gravityModifier = 0.6f;
    burst.endAlpha = 0.0f;
    burst.endSize = 0.4f;
    auto material = Material::Make("Sprite");
    material->blend = BlendMode::Alpha;
    material->depthWrite = false;
    material->renderQueue = 3000;
    burst.material = material;
    burst_ = Ref<ParticleEffect>(&burst);
    CoinController::CoinCollectedEvent.Subscribe(this, &MatchFeedback::OnCoinCollected);
}

// The event is shared by all coins and outlives this component, so the subscription must go with
// it. The view offset is cleared only if a shake left one.
void MatchFeedback::OnDestroy() {
    CoinController::CoinCollectedEvent.Unsubscribe(this, &MatchFeedback::OnCoinCollected);
    if (offsetSet_ && camera) camera->viewOffset = Vec3{0.0f};
}

void MatchFeedback::OnCoinCollected(Character* character, CoinController* coin) {
    if (!character || !character->isPlayer || !coin) return;
    // A pickup overwrites the place, while a catch in Update only fills an empty one, so a pickup
    // wins when both come before the same balance check.
    eventSeen_ = true;
    eventAt_ = coin->transform().position() + Vec3{0.0f, 1.0f, 0.0f};
}

void MatchFeedback::Update() {
    // Catches and releases, as the hiders' states change.
    if (CharacterManager::IsInstanceExisting()) {
        const auto& hiders = CharacterManager::Instance().hiders;
        watched_.resize(hiders.size());
        for (size_t i = 0; i < hiders.size(); ++i) {
            const Hider* hider = hiders[i].Get();
            Watched& w = watched_[i];
            if (!hider) {
                w = {};
                continue;
            }
            // A slot seen for the first time, or now holding another hider, only records the
            // state. A hider that is already caught at that moment sets off no burst.
            if (w.hider != hider) {
                w = {hider, hider->state};
                continue;
            }
            if (hider->state == w.state) continue;
            const bool caught = hider->state == Hider::State::Caught;
            const bool released = w.state == Hider::State::Caught;
            w.state = hider->state;
            // Only entering or leaving Caught counts; other state changes are remembered and pass
            // without effect.
            if (!caught && !released) continue;
            const Vec3 at = hider->transform().position() + Vec3{0.0f, kHeadHeight, 0.0f};
            if (!eventSeen_) {
                eventSeen_ = true;
                eventAt_ = at;
            }
            const bool seek = (flow ? flow->state.mode : soloMode) == GameMode::Seek;
            if (caught) {
                Burst(at - Vec3{0.0f, 0.4f, 0.0f});
                // Set rather than added, so catches close together restart the 0.35 s instead of
                // piling up.
                shakeLeft_ = kShakeSeconds;
                if (seek) OnPlayerCatch.Invoke();
                if (seek && moments) moments->Stamp("CAUGHT!", UiTheme::kSeekColor);
            } else {
                // The cage opens: a burst where it stood, and the word when the player's side frees one.
                Burst(at - Vec3{0.0f, 1.2f, 0.0f});
                if (!seek && moments) moments->Stamp("RESCUED!", UiTheme::kGoColor);
            }
        }
    }

    FollowOutcome();

    // What was paid shows where it was earned, or before the eye when nothing said where.
    const std::int32_t coins = UserData::current ? UserData::current->coin : 0;
    // The first balance read is only a baseline: a player who starts with 500 coins sees no
    // "+500".
    if (!coinsKnown_) {
        coinsKnown_ = true;
        lastCoins_ = coins;
    }
    if (coins > lastCoins_) {
        Vec3 at = eventAt_;
        if (!eventSeen_ && camera) {
            const Transform& eye = camera->transform();
            at = eye.position() + eye.forward() * 3.0f;
        }
        // With neither a place nor a camera the gain is not shown, but it still goes into
        // lastCoins_ below and does not turn up later.
        if (eventSeen_ || camera) {
            ShowPopup(at, coins - lastCoins_);
            FlyCoins(at, coins - lastCoins_);
        }
    }
    // Follows the balance down as well as up, so after spending, the next gain is measured from
    // the lower amount.
    lastCoins_ = coins;
    // A place is good for one Update only; otherwise a later, unrelated gain would appear at an
    // old catch.
    eventSeen_ = false;

    for (Popup& p : popups_) {
        if (!p.object || !p.object->activeSelf()) continue;
        p.age += Time::deltaTime;
        if (p.age >= kPopupSeconds) {
            p.object->SetActive(false);
            continue;
        }
        // At half its life t is 0.5 and the rise 0.75, so the text is already 1.05 of its 1.4
        // units up.
        const float t = p.age / kPopupSeconds;
        // Out fast, then drifting up and fading over the last half.
        const float rise = 1.0f - (1.0f - t) * (1.0f - t);
        p.object->transform().SetPosition(p.from + Vec3{0.0f, kPopupRise * rise, 0.0f});
        // Starts at 1.5 times the size and shrinks to normal in 0.12 s; at 0.06 s it is 1.25
        // times.
        const float pop = p.age < 0.12f ? 1.0f + 0.5f * (1.0f - p.age / 0.12f) : 1.0f;
        p.text->characterSize = kPopupSize * pop;
        p.text->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    }
}

// Runs after Update, so a catch shakes the view in the same frame it is noticed. The strength
// falls with the time left: at 0.175 s it is half of kShakeAmplitude.
void MatchFeedback::LateUpdate() {
    if (!camera) return;
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - Time::deltaTime);
        shakeTime_ += Time::deltaTime;
        const float fade = shakeLeft_ / kShakeSeconds;
        const float a = kShakeAmplitude * fade;
        // Different speeds and a phase shift keep the two axes out of step, so the view jitters
        // instead of sliding along one line.
        camera->viewOffset =
            Vec3{a * std::sin(shakeTime_ * 71.0f), a * std::sin(shakeTime_ * 53.0f + 1.3f), 0.0f};
        offsetSet_ = true;
    } else if (offsetSet_) {
        camera->viewOffset = Vec3{0.0f};
        offsetSet_ = false;
        shakeTime_ = 0.0f;
    }
}

// Takes the pool's slots in turn. With six slots, a seventh pop-up within 1.1 s takes over the
// first one while it is still showing.
void MatchFeedback::ShowPopup(const Vec3& at, std::int32_t amount) {
    Popup& p = popups_[static_cast<size_t>(nextPopup_)];
    nextPopup_ = (nextPopup_ + 1) % kPopupCount;
    if (!p.object) return;
    p.from = at;
    p.age = 0.0f;
    p.text->text = "+" + std::to_string(amount);
    // Also brings back full alpha, which Update faded out when the slot was last used.
    p.text->color = kPopupColor;
    p.text->characterSize = kPopupSize * 1.5f;
    p.object->transform().SetPosition(at);
    p.object->SetActive(true);
}

void MatchFeedback::FlyCoins(const Vec3& at, std::int32_t amount) {
    // Only while the match runs: the win screen's spin pays into the balance too.
    if (!moments || !camera || (flow && flow->state.gameEnd)) return;
    const Vec3 v = camera->WorldToViewportPoint(at);
    const Vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Behind the eye or off the screen: the coins start from the middle of the view.
    const bool onScreen = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    // Viewport coordinates run from 0 to 1, so (0.5, 0.25) on a 1000 by 800 screen starts the
    // coins at (500, 200).
    moments->FlyCoins(onScreen ? Vec2(v.x, v.y) * size : size * 0.5f, amount);
}

// Works out the outcome anew each frame and acts only when it changes: celebrated_ guards the win
// effect and bannerUp_ the banner. Both fall back once the match is no longer won, so the next win
// is celebrated again.
void MatchFeedback::FollowOutcome() {
    if (!flow) return;
    const bool seek = flow->state.mode == GameMode::Seek;
    const bool seekWin =
        seek && flow->state.gameEnd && flow->state.caughtHiderCount >= flow->state.minCaughtHiderCount;
    if (seekWin && !celebrated_ && flow->_effectWin) flow->_effectWin->SetActive(true);
    celebrated_ = seekWin;
    if (!moments) return;
    bool hideWin = false;
    if (!seek && flow->state.gameEnd && CharacterManager::IsInstanceExisting()) {
        // The player survives in any state but Caught; with no player among the hiders this stays
        // false.
        for (const Ref<Hider>& hider : CharacterManager::Instance().hiders)
            if (hider && hider->isPlayer) hideWin = hider->state != Hider::State::Caught;
    }
    const bool won = seekWin || hideWin;
    const bool screenUp = flow->winView && flow->winView->sceneObject().activeSelf();
    // The banner fills the gap between the win and the win screen, and is cleared when that screen
    // opens.
    const bool wanted = won && !screenUp;
    if (wanted && !bannerUp_) {
        moments->ShowBanner(seek ? "ALL CAUGHT!" : "YOU SURVIVED!");
        moments->StartConfetti();
    } else if (!wanted && bannerUp_) {
        moments->Clear();
    }
    bannerUp_ = wanted;
}

void MatchFeedback::Burst(const Vec3& at) {
    if (!burst_) return;
    burst_->transform().SetPosition(at);
    EmitParams params;
    for (size_t i = 0; i < kBurstColors.size(); ++i) {
        params.startColor = Color32::FromColor(kBurstColors[i]);
        // Integer division gives 7 particles to each of the five colours, 35 in all.
        burst_->Emit(params, kBurstParticles / static_cast<int>(kBurstColors.size()));
    }
}

std::vector<const WorldText*> MatchFeedback::ShownPopups() const {
    std::vector<const WorldText*> out;
    for (const Popup& p : popups_)
        if (p.object && p.object->activeSelf()) out.push_back(p.text.Get());
    return out;
}

}  // namespace peekaboo
