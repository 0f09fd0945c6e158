#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"
#include "game/characters/Hider.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class Camera;
class GameFlow;
class Character;
class CoinController;
class MomentView;
class ParticleEffect;
class WorldText;

// What a player feels of a match beyond its rules: a burst of colour and a short shake of the view
// when a hider is caught, and a "+N" rising from where coins were earned (a caught or freed hider,
// a picked-up coin). It only watches: the roster's hiders for catches and releases, the coin
// pickups, the profile's balance for what was paid, and the match's outcome for the confetti.
class MatchFeedback : public Component {
  public:
    static constexpr int kPopupCount = 6;
    static constexpr float kPopupSeconds = 1.1f;
    static constexpr float kPopupRise = 1.4f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeAmplitude = 0.09f;

    Ref<Camera> camera;
    // Read for a Seek-mode win, which gets the confetti a Hide-mode win has from the match itself.
    Ref<GameFlow> flow;
    // The mode read when no flow is set (a feedback used on its own).
    GameMode soloMode = GameMode::Seek;
    // The stamp words, flying coins, win banner and confetti over the display; optional.
    Ref<MomentView> moments;
    // Raised at each catch in a Seek-mode match, where the player is the one catching.
    CallbackList<> OnPlayerCatch;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The pop-ups' texts, for checks: the shown ones' "+N".
    std::vector<const WorldText*> ShownPopups() const;
    bool shaking() const { return shakeLeft_ > 0.0f; }

  private:
    struct Popup {
        Ref<SceneObject> object;
        Ref<WorldText> text;
        Vec3 from{0.0f};
        float age = 0.0f;
    };
    struct Watched {
        const Hider* hider = nullptr;
        Hider::State state = Hider::State::Idle;
    };

    void OnCoinCollected(Character* character, CoinController* coin);
    void ShowPopup(const Vec3& at, std::int32_t amount);
    void Burst(const Vec3& at);
    void FlyCoins(const Vec3& at, std::int32_t amount);
    void FollowOutcome();

    std::array<Popup, kPopupCount> popups_{};
    int nextPopup_ = 0;
    Ref<ParticleEffect> burst_;
    std::vector<Watched> watched_;
    std::int32_t lastCoins_ = 0;
    bool coinsKnown_ = false;
    bool eventSeen_ = false;
    Vec3 eventAt_{0.0f};
    float shakeLeft_ = 0.0f;
    float shakeTime_ = 0.0f;
    bool offsetSet_ = false;
    bool celebrated_ = false;
    bool bannerUp_ = false;
};

}  // namespace peekaboo
