#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "game/autoplay/ButtonTapper.h"
#include "game/autoplay/MatchDriver.h"
#include "game/autoplay/WalkerStallMeter.h"
#include "game/data/GameMode.h"

namespace peekaboo {

class CharacterManager;
class GameFlow;
class Scene;
class UiButton;

// The computer playing the player's part, match after match (the --autoplay demo and soak run).
// Between matches it reads the screens and taps their buttons with a finger: a mode on the start
// screen (Hide and Seek in turn), the tutorial's go button, an ad's close button once closing pays,
// and a way on from the win and lose screens (now and then a spin, a skip or a boosted replay).
// During a match the MatchDriver steers the character through the stick and look drags. Each
// match ends in one log line: "Autoplay match N: level L, <mode> mode, won|lost in S s", followed
// by the running total of the time the computer characters were stuck ("Autoplay computer
// characters: stuck S s of R s in play (P %)"; see WalkerStallMeter) and the longest stuck spells
// so far, one line each ("Autoplay stuck spell: S s, seeker|hider, level L, at (X, Z)").
class AutoPlayer : public Component {
  public:
    // Set by the program from its command line before the match scene is built.
    static inline bool enabled = false;
    // Puts the computer player into the match scene when autoplay is on.
    static void AddIfEnabled(Scene& scene);

    // A player glances at a new screen before tapping.
    float thinkSecondsMin = 0.3f;
    float thinkSecondsMax = 0.8f;
    // Chances of the less common ways on; the ad ones only while a rewarded ad is ready, since
    // without one those buttons leave the lost match with no screen to go on from.
    float spinChance = 0.25f;
    float replayWonChance = 0.1f;
    float skipChance = 0.12f;
    float boostChance = 0.12f;
    // How hard the stick is pushed, drawn for each match. Now and then the player is tired:
    // pushes softly and looks away for spells, so the computer loses matches too and both
    // outcomes of both modes get played.
    float tiredChance = 0.3f;
    float tiredEffortMin = 0.3f;
    float tiredEffortMax = 0.6f;
    float tiredAttentionMin = 0.2f;
    float tiredAttentionMax = 0.5f;
    float effortMin = 0.85f;
    float effortMax = 1.0f;
    // A rewarded ad whose reward never comes is closed after this long (real time).
    float rewardPatienceSeconds = 60.0f;
    // Between matches with nothing to tap for this long (real time), the game is stuck: say so.
    float stuckWarningSeconds = 90.0f;

    // The mode the start screen gets next; Hide and Seek take turns.
    GameMode nextMode = GameMode::Hide;

    int matchesPlayed() const { return matchNumber_; }
    const WalkerStallMeter& walkerStalls() const { return stalls_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct MatchRecord {
        bool active = false;
        bool ended = false;
        GameMode mode = GameMode::Hide;
        int level = 0;
        double startTime = 0.0;
        double endTime = 0.0;
    };

    void TrackMatch();
    void LogOutcome(bool won);
    bool InMatch() const;
    void ReadScreens(float realDt);
    // The button this screen calls for now, or null.
    UiButton* NextButton(float realDt);
    UiButton* ChooseOnWin();
    UiButton* ChooseOnLose();
    bool RewardedReady() const;
    // Starts the driver on a new match with a freshly drawn effort and attention.
    void BeginDriving(GameMode mode);

    Ref<GameFlow> flow_;
    Ref<CharacterManager> roster_;
    ButtonTapper tapper_{0};
    MatchDriver driver_{1};
    MatchRecord match_;
    WalkerStallMeter stalls_;
    int matchNumber_ = 0;

    // The button chosen on the current screen and the glance before tapping it.
    std::string pendingId_;
    float thinkTimer_ = 0.0f;
    float cooldown_ = 0.0f;
    float adWatched_ = 0.0f;
    float idle_ = 0.0f;
    bool stuckWarned_ = false;
    // Ways on decided once per opening of the win and lose screens.
    bool winShown_ = false;
    bool loseShown_ = false;
    bool spinPlanned_ = false;
    const char* winWay_ = "win.next";
    const char* loseWay_ = "lose.replay";
};

// The player plays unless this run asks the computer to.
inline const RunState::Entry kAutoPlayerRunState{"AutoPlayer::enabled", [] { AutoPlayer::enabled = false; }};

}  // namespace peekaboo
