/*
 * Each frame lifts the finger of the last tap, brings the match record up to date, then either
 * drives the character or looks for a button to tap. match_ becomes active when play starts, ended
 * when gameEnd is set, and inactive again once the win or lose screen has been logged. TrackMatch
 * has to run before Drive, because it gives the driver its mode and effort for a new match.
 * Between matches ReadScreens asks NextButton again and again for the same screen, so choices made
 * by chance are drawn once and remembered.
 */
#include "game/autoplay/AutoPlayer.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "game/ads/AdManager.h"
#include "game/characters/CharacterManager.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/screens/LoseView.h"
#include "game/screens/WinView.h"
#include "services/AdOverlay.h"

namespace peekaboo {

namespace {

// After a tap the screen needs a moment to answer before the next one.
constexpr float kTapCooldown = 0.5f;

// Checks the whole hierarchy, so a view under a switched-off parent counts as not shown.
bool Shown(const Component* view) {
    return view && view->sceneObject().ActiveInHierarchy();
}

}  // namespace

void AutoPlayer::AddIfEnabled(Scene& scene) {
    if (enabled) scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
}

// When either object is missing, Update does no more than lift the finger.
void AutoPlayer::Start() {
    flow_ = World::Get().FindObjectOfType<GameFlow>();
    if (CharacterManager::IsInstanceExisting()) roster_ = &CharacterManager::Instance();
    if (!flow_ || !roster_) {
        Log::Warning("Autoplay: the match scene has no match controller; nothing to play");
        return;
    }
    Log::Info("Autoplay on: the computer plays the player's character");
}

// Lets go of the stick and the look drag, and lifts a tapping finger that no later Update would
// lift.
void AutoPlayer::OnDisable() {
    driver_.Stop();
    tapper_.Update();
}

bool AutoPlayer::InMatch() const {
    return flow_ && flow_->state.isPlaying && !flow_->state.gameEnd;
}

void AutoPlayer::Update() {
    // Comes before the early return so that a finger put down last frame gets its release whatever
    // the state of the match.
    tapper_.Update();
    if (!flow_ || !roster_) return;
    TrackMatch();
    if (InMatch()) {
        // Forgets the button of the last screen, so the next one gets a fresh glance before its
        // tap.
        pendingId_.clear();
        idle_ = 0.0f;
        if (match_.active && !match_.ended) stalls_.Sample(*roster_, match_.level, Time::deltaTime);
        driver_.Drive(*flow_, *roster_, Time::deltaTime);
        return;
    }
    driver_.Stop();
    // Unscaled time keeps the glance, cooldown and ad timers running when the game's time scale is
    // zero.
    ReadScreens(Time::unscaledDeltaTime);
}

void AutoPlayer::TrackMatch() {
    if (!match_.active) {
        if (!InMatch()) return;
        // Starts from a blank record; a leftover ended flag would make the new match wait for an
        // outcome screen at once.
        match_ = MatchRecord{};
        match_.active = true;
        match_.mode = flow_->state.mode;
        match_.level = UserData::current ? UserData::current->level : 0;
        match_.startTime = Time::time;
        ++matchNumber_;
        stalls_.NewMatch();
        BeginDriving(match_.mode);
        return;
    }
    if (!match_.ended) {
        // gameEnd is tested first: play that stops without it has no outcome, so the record is
        // dropped and no result is logged.
        if (!flow_->state.gameEnd) {
            if (!flow_->state.isPlaying) {
                Log::Warning("Autoplay match {} was left without an outcome", matchNumber_);
                match_.active = false;
            }
            return;
        }
        match_.ended = true;
        // Taken when the match ends, not when its screen appears: a match won after 40 s is logged
        // as 40 s although the win screen comes 3 s later.
        match_.endTime = Time::time;
    }
    // The outcome is what the screen says: a win shows the win screen (3 s later), a loss the
    // lose screen.
    if (Shown(flow_->winView.Get())) {
        LogOutcome(true);
    } else if (Shown(flow_->loseView.Get())) {
        LogOutcome(false);
    }
}

void AutoPlayer::LogOutcome(bool won) {
    Log::Info("Autoplay match {}: level {}, {} mode, {} in {:.2f} s", matchNumber_, match_.level,
              GameModeName(match_.mode), won ? "won" : "lost", match_.endTime - match_.startTime);
    Log::Info("Autoplay computer characters: stuck {:.1f} s of {:.1f} s in play ({:.3f} %)",
              stalls_.stuckSeconds(), stalls_.runningSeconds(), stalls_.stuckPercent());
    for (const WalkerStallMeter::Spell& spell : stalls_.Worst()) {
        Log::Info("Autoplay stuck spell: {:.1f} s, {}, level {}, at ({:.2f}, {:.2f})", spell.seconds,
                  spell.seeker ? "seeker" : "hider", spell.level, spell.at.x, spell.at.z);
    }
    // Closes the record, so the outcome is logged once although the screen stays up for many
    // frames.
    match_.active = false;
}

void AutoPlayer::BeginDriving(GameMode mode) {
    if (Random::value() < tiredChance) {
        driver_.Begin(mode, Random::Range(tiredEffortMin, tiredEffortMax),
                      Random::Range(tiredAttentionMin, tiredAttentionMax));
    } else {
        // Full attention switches the driver's distraction spells off; only the tired branch can
        // draw less.
        driver_.Begin(mode, Random::Range(effortMin, effortMax), 1.0f);
    }
}

bool AutoPlayer::RewardedReady() const {
    return AdManager::IsInstanceExisting() && AdManager::Instance().IsRewardedReady();
}

void AutoPlayer::ReadScreens(float realDt) {
    if (cooldown_ > 0.0f) {
        cooldown_ -= realDt;
        return;
    }
    if (tapper_.busy()) return;
    UiButton* button = NextButton(realDt);
    if (!button) {
        pendingId_.clear();
        idle_ += realDt;
        if (idle_ >= stuckWarningSeconds && !stuckWarned_) {
            stuckWarned_ = true;
            Log::Warning("Autoplay: nothing to tap for {:.0f} s and no match running", idle_);
        }
        return;
    }
    idle_ = 0.0f;
    stuckWarned_ = false;
    // A button seen for the first time, or a different one from last frame, starts a new glance;
    // the tap can come in a later frame at the earliest.
    if (button->id != pendingId_) {
        pendingId_ = button->id;
        thinkTimer_ = Random::Range(thinkSecondsMin, thinkSecondsMax);
        return;
    }
    thinkTimer_ -= realDt;
    // A refused tap leaves pendingId_ and the spent timer alone, so it is tried again next frame
    // without another glance.
    if (thinkTimer_ > 0.0f || !tapper_.Tap(*button)) return;
    // The mode changes over only after a tap that went through: tapping "hide" makes "seek" the
    // next choice.
    if (pendingId_ == "hide") nextMode = GameMode::Seek;
    if (pendingId_ == "seek") nextMode = GameMode::Hide;
    // The spin is used up; from now on ChooseOnWin goes for the drawn way on.
    if (pendingId_ == "win.spin") spinPlanned_ = false;
    pendingId_.clear();
    cooldown_ = kTapCooldown;
}

UiButton* AutoPlayer::NextButton(float realDt) {
    // A full-screen ad covers everything: wait for its close button, and for the reward first.
    const AdOverlay* overlay = World::Get().FindSystem<AdOverlay>();
    if (const auto showing = overlay ? overlay->Showing() : std::nullopt) {
        adWatched_ += realDt;
        if (showing->kind == FullScreenAdKind::Rewarded && !showing->rewardGranted &&
            adWatched_ < rewardPatienceSeconds) {
            return nullptr;
        }
        // Null while the close button cannot be reached; returning here also keeps the buttons
        // under the ad from being considered.
        return ButtonTapper::FindReachable("ad.close");
    }
    adWatched_ = 0.0f;

    // Panels that may come up over the screens go away first.
    for (const char* id : {"rate.close", "shop.close", "settings.close", "letgo"}) {
        if (UiButton* button = ButtonTapper::FindReachable(id)) return button;
    }
    if (UiButton* button = ChooseOnWin()) return button;
    if (UiButton* button = ChooseOnLose()) return button;
    return ButtonTapper::FindReachable(nextMode == GameMode::Hide ? "hide" : "seek");
}

UiButton* AutoPlayer::ChooseOnWin() {
    const bool open = Shown(flow_->winView.Get());
    // Draws on the change from closed to open. A draw in every frame could keep switching buttons,
    // and each switch would restart the glance.
    if (open && !winShown_) {
        spinPlanned_ = RewardedReady() && Random::value() < spinChance;
        winWay_ = Random::value() < replayWonChance ? "win.replay" : "win.next";
    }
    winShown_ = open;
    if (!open) return nullptr;
    if (spinPlanned_) {
        // When the spin button is out of reach this falls through to the way on, so a planned spin
        // cannot block the screen.
        if (UiButton* spin = ButtonTapper::FindReachable("win.spin")) return spin;
    }
    return ButtonTapper::FindReachable(winWay_);
}

UiButton* AutoPlayer::ChooseOnLose() {
    const bool open = Shown(flow_->loseView.Get());
    if (open && !loseShown_) {
        const float r = Random::value();
        // One number is split into bands: with both chances at 0.12, 0.05 skips, 0.20 boosts and
        // 0.50 replays.
        loseWay_ = r < skipChance ? "lose.skip" : r < skipChance + boostChance ? "lose.boost" : "lose.replay";
    }
    loseShown_ = open;
    if (!open) return nullptr;
    const bool needsAd = std::string_view(loseWay_) != "lose.replay";
    // Readiness is checked on every call, since the ad may have come or gone after the draw; the
    // plain replay stands in while there is none.
    return ButtonTapper::FindReachable(needsAd && !RewardedReady() ? "lose.replay" : loseWay_);
}

}  // namespace peekaboo
