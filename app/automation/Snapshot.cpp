/*
 * Reads the running game into JSON, without changing it, for the automation protocol.
 * BuildSnapshot takes one readout of the match and one of the screens, hands them to a helper for
 * each section, and adds what it finds in the world, the audio mixer and the service getters.
 * BuildLevelLayout instead describes the level's geometry and settings, searching only beneath the
 * loaded level. Both use ordered JSON, so keys appear in the order they are assigned here, and a
 * section with nothing to describe is mostly written as null so that its key stays present.
 */
#include "app/automation/Snapshot.h"

#include <string>

#include "app/automation/InputCommands.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/UiButton.h"
#include "game/characters/HidePositionManager.h"
#include "game/characters/Hider.h"
#include "game/characters/PaintPuddle.h"
#include "game/characters/Seeker.h"
#include "game/data/ConstManager.h"
#include "game/data/SkinStore.h"
#include "game/data/SoundSwitches.h"
#include "game/data/UserData.h"
#include "game/match/CharacterPoints.h"
#include "game/match/CoinController.h"
#include "game/match/LevelController.h"
#include "game/match/MatchReadout.h"
#include "game/match/MatchState.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/ScreenReadout.h"

namespace peekaboo {

namespace {

using Json = nlohmann::ordered_json;

Json Vec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Signed angle in (-180, 180].
float Signed(float degrees) {
    // Takes an angle from 0 to 360: 350 becomes -10 and 190 becomes -170, while 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// The names are part of the protocol's output. The switch has no default, so compilers that check
// enum switches can point out a state added later; the return after it covers a value outside the
// enum.
const char* HiderStateName(Hider::State s) {
    switch (s) {
        case Hider::State::Idle:
            return "Idle";
        case Hider::State::Move:
            return "Move";
        case Hider::State::Caught:
            return "Caught";
        case Hider::State::Win:
            return "Win";
    }
    return "Idle";
}

const char* SeekerStateName(Seeker::State s) {
    switch (s) {
        case Seeker::State::Start:
            return "Start";
        case Seeker::State::Seek:
            return "Seek";
        case Seeker::State::Hit:
            return "Hit";
        case Seeker::State::Look:
            return "Look";
        case Seeker::State::Hear:
            return "Hear";
        case Seeker::State::Win:
            return "Win";
        case Seeker::State::Lose:
            return "Lose";
    }
    return "Start";
}

Json MatchJson(const MatchReadout& match) {
    if (!match) return nullptr;
    const MatchState& state = match.state();
    Json m;
    m["mode"] = state.mode == GameMode::Hide ? "Hide" : "Seek";
    // The level number comes from the profile, not the match, so it is null while no profile is
    // loaded. Both arms are wrapped in Json because the conditional operator needs a common type.
    m["level"] = UserData::current ? Json(UserData::current->level) : Json(nullptr);
    m["time"] = state.time;
    m["isPlaying"] = state.isPlaying;
    m["isCountdownPlayingTime"] = state.isCountdownPlayingTime;
    m["gameEnd"] = state.gameEnd;
    m["caughtHiderCount"] = state.caughtHiderCount;
    m["rescuedHiderCount"] = state.rescuedHiderCount;
    m["collectedCoin"] = state.collectedCoin;
    m["minCaughtHiderCount"] = state.minCaughtHiderCount;
    m["useSpeedBoost"] = state.useSpeedBoost;
    return m;
}

Json SeekerJson(const MatchReadout& match) {
    // Checked apart from the match itself, since this section is built whether or not there is a
    // match.
    if (!match.seeker()) return nullptr;
    const Seeker& s = *match.seeker();
    Json j;
    j["position"] = Vec(s.transform().position());
    j["yaw"] = math::Yaw(s.transform().rotation());
    j["state"] = SeekerStateName(s.state);
    j["isPlayer"] = s.isPlayer;
    j["isPlaying"] = s.isPlaying;
    j["skin"] = s.idSkin;
    return j;
}

Json HidersJson(const MatchReadout& match) {
    Json list = Json::array();
    const std::vector<Ref<Hider>>& hiders = match.hiders();
    for (size_t i = 0; i < hiders.size(); ++i) {
        const Ref<Hider>& ref = hiders[i];
        // A hider that is gone is skipped, but the others keep their place in the match's list as
        // "index": with the second of three gone, the entries are 0 and 2. Use "index", not the
        // position in this array, to follow one hider.
        if (!ref) continue;
        const Hider& h = *ref;
        Json j;
        j["index"] = i;
        j["position"] = Vec(h.transform().position());
        j["yaw"] = math::Yaw(h.transform().rotation());
        j["state"] = HiderStateName(h.state);
        j["isPlayer"] = h.isPlayer;
        j["isPlaying"] = h.isPlaying;
        j["canBeCaught"] = h.canBeCaught;
        j["canBeRescued"] = h.canBeRescued;
        j["canRescueOthers"] = h.canRescueOthers;
        j["skin"] = h.idSkin;
        list.push_back(std::move(j));
    }
    return list;
}

// Searches the whole world, not just the level. Each entry carries its own "collected" flag, so
// the length of the list is not the number of coins left.
Json CoinsJson() {
    Json list = Json::array();
    for (CoinController* coin : World::Get().FindObjectsOfType<CoinController>(true)) {
        Json j;
        j["position"] = Vec(coin->transform().position());
        j["value"] = coin->value;
        j["collected"] = coin->collected();
        list.push_back(std::move(j));
    }
    return list;
}

Json CameraJson(const MatchReadout& match) {
    if (!match.camera()) return nullptr;
    const Transform& t = *match.camera();
    Vec3 e = t.eulerAngles();
    Json j;
    j["position"] = Vec(t.position());
    j["yaw"] = e.y;
    // Pitch is made signed so that tilting across level reads as a small change, from 5 to -5, and
    // not as a jump to 355. Yaw is passed on as the transform gives it.
    j["pitch"] = Signed(e.x);
    return j;
}

// The getters are plain function pointers that stay null until the service commands fill them in,
// so a program that never registers those commands can still build a snapshot.
Json Service(Json (*getter)()) {
    return getter ? getter() : Json(nullptr);
}

Json ScreensJson(const ScreenReadout& screens) {
    Json s;
    s["start"] = screens.start;
    s["play"] = screens.play;
    s["win"] = screens.win;
    s["lose"] = screens.lose;
    s["rate"] = screens.rate;
    s["shop"] = screens.shop;
    s["settings"] = screens.settings;
    s["tutorial"] = screens.tutorial;
    // A page of zero is written as null, so a reader sees either a real page or none.
    s["tutorialPage"] = screens.tutorialPage ? Json(screens.tutorialPage) : Json(nullptr);
    s["ad"] = Service(ServiceSnapshot::adOnScreen);
    // Reads false, not null, while no getter is installed; "analyticsReady" does the same, whereas
    // "ad" becomes null.
    s["banner"] = ServiceSnapshot::banner ? ServiceSnapshot::banner() : Json(false);
    s["toast"] = screens.toast ? Json(*screens.toast) : Json(nullptr);
    return s;
}

// The readout decides which names appear. A name without a text keeps its key with null, and with
// no names at all the result is null, because a Json that was never assigned to is null and not an
// empty object.
Json TextsJson(const ScreenReadout& screens) {
    Json t;
    for (const auto& [name, text] : screens.texts) {
        t[name] = text ? Json(*text) : Json(nullptr);
    }
    return t;
}

Json RateJson(const ScreenReadout& screens) {
    // Tests whether there is a rating, not its value, so a rating of zero stars is still reported
    // as 0.
    if (!screens.rateStars) return nullptr;
    Json j;
    j["stars"] = *screens.rateStars;
    return j;
}

Json ShopJson(const ScreenReadout& screens) {
    if (!screens.shopShown) return nullptr;
    const ScreenReadout::Shop& shop = *screens.shopShown;
    Json j;
    j["tab"] = shop.hiderTab ? "hider" : "seeker";
    j["viewed"] = shop.viewed;
    // A braced list whose elements are all pairs starting with a string becomes a JSON object,
    // here {"hider": ..., "seeker": ...}. Adding an element of another shape would turn the whole
    // list into an array.
    j["selected"] = {{"hider", SkinStore::Selected(SkinRole::Hider)},
                     {"seeker", SkinStore::Selected(SkinRole::Seeker)}};
    // The numbers of skins come from the shop readout, while which of them are unlocked comes from
    // the store.
    j["unlocked"] = {{"hider", SkinStore::UnlockedSkins(SkinRole::Hider, shop.hiderSkins)},
                     {"seeker", SkinStore::UnlockedSkins(SkinRole::Seeker, shop.seekerSkins)}};
    j["buttons"] = {
        {"buy", shop.buy}, {"video", shop.video}, {"select", shop.select}, {"selected", shop.selected}};
    return j;
}

Json AudioJson() {
    using Switch = SoundSwitches::Switch;
    std::shared_ptr<AudioMixer> mixer = GameAudio::Mixer();
    // GetFloat reports through its result whether it found the parameter, so one it cannot read is
    // written as null and not as the 0 that value starts with, which would look like a real level.
    auto db = [&mixer](const char* parameter) {
        float value = 0.0f;
        return mixer->GetFloat(parameter, value) ? Json(value) : Json(nullptr);
    };
    Json j;
    j["sound"] = SoundSwitches::IsOn(Switch::Sound);
    j["music"] = SoundSwitches::IsOn(Switch::Music);
    j["MusicVolume"] = db(ConstManager::MusicVolume);
    j["EffectVolume"] = db(ConstManager::EffectVolume);
    bool playing = false;
    const std::shared_ptr<AudioMixerGroup> music = mixer->FindGroup(ConstManager::MusicGroup);
    // True as soon as one source that feeds the music group is playing. The groups are compared as
    // pointers, so the source must be routed to this very group object; sound effects in other
    // groups do not count.
    for (const AudioSource* source : World::Get().FindObjectsOfType<AudioSource>()) {
        playing = playing || (source->outputAudioMixerGroup == music && source->isPlaying());
    }
    j["musicPlaying"] = playing;
    return j;
}

Json ButtonsJson() {
    Json list = Json::array();
    for (UiButton* b : UiButton::FindPressable()) {
        // Lists only what could be pressed right now: a button without an id could not be named,
        // and one hidden, disabled or covered by an ad or panel is left out. The list can
        // therefore change from frame to frame.
        if (!b->id.empty() && IsButtonReachable(*b)) list.push_back(b->id);
    }
    return list;
}

}  // namespace

Json BuildSnapshot() {
    // Both readouts are taken once, before any section is built, so the sections that share them
    // describe the same moment.
    const MatchReadout match = MatchReadout::Current();
    const ScreenReadout screens = ScreenReadout::Read();
    Json s;
    s["ok"] = true;
    s["scene"] = SceneManager::ActiveSceneName();
    s["frame"] = Time::frameCount;
    s["time"] = Time::time;
    s["realtime"] = Time::unscaledTime;
    s["timeScale"] = Time::timeScale;
    s["match"] = MatchJson(match);
    s["seeker"] = SeekerJson(match);
    s["hiders"] = HidersJson(match);
    s["coins"] = CoinsJson();
    s["camera"] = CameraJson(match);
    s["screens"] = ScreensJson(screens);
    s["texts"] = TextsJson(screens);
    s["buttons"] = ButtonsJson();
    s["ads"] = Service(ServiceSnapshot::ads);
    s["remoteConfig"] = Service(ServiceSnapshot::remoteConfig);
    s["analyticsReady"] = ServiceSnapshot::analyticsReady ? ServiceSnapshot::analyticsReady() : Json(false);
    s["shop"] = ShopJson(screens);
    s["rate"] = RateJson(screens);
    s["audio"] = AudioJson();
    return s;
}

Json BuildLevelLayout() {
    const LevelController* found = MatchReadout::Current().level();
    // The one case where the whole layout is null. Once a level is found, missing parts become
    // empty lists or null fields instead.
    if (!found) return nullptr;
    const LevelController& level = *found;
    Json out;
    Json walls = Json::array();
    for (BoxCollider* box : level.sceneObject().GetComponentsInChildren<BoxCollider>(true)) {
        int layer = box->sceneObject().layer;
        // The level's other colliders are left out; "layer" in each entry tells a wall from a
        // door.
        if (layer != Layers::kWall && layer != Layers::kDoor) continue;
        const Transform& t = box->transform();
        Json w;
        // The collider's center is in its own local space, so it is taken through the transform to
        // get a world position like the others in the layout.
        w["center"] = Vec(t.TransformPoint(box->center));
        // Scaled for each axis but not rotated: a local size of 2 x 1 x 1 under a scale of 3 x 1 x
        // 1 gives 6 x 1 x 1 along the box's own axes. A reader has to turn it by "yaw" to place it
        // in the world.
        w["size"] = Vec(box->size.value() * t.lossyScale());
        w["yaw"] = math::Yaw(t.rotation());
        w["layer"] = std::string(Layers::LayerToName(layer));
        walls.push_back(std::move(w));
    }
    out["walls"] = std::move(walls);
    Json hidePoints = Json::array();
    // Without a manager the list is empty rather than null, so readers can loop over it without a
    // check.
    if (HidePositionManager::current) {
        for (const Vec3& p : HidePositionManager::current->positions)
            hidePoints.push_back(Vec(p));
    }
    out["hidePoints"] = std::move(hidePoints);
    if (level.characterPoints) {
        // The index -1 asks for the center of the spawn area rather than the place of one
        // character.
        out["spawnCenter"] = Vec(level.characterPoints->GetPosition(-1));
        out["spawnRadius"] = level.characterPoints->radius;
    } else {
        out["spawnCenter"] = nullptr;
        out["spawnRadius"] = nullptr;
    }
    Json coins = Json::array();
    // Only coins beneath the level, with no "collected" flag; the snapshot's own list is the one
    // to read for progress.
    for (CoinController* coin : level.sceneObject().GetComponentsInChildren<CoinController>(true)) {
        coins.push_back({{"position", Vec(coin->transform().position())}, {"value", coin->value}});
    }
    out["coins"] = std::move(coins);
    Json puddles = Json::array();
    for (PaintPuddle* puddle : level.sceneObject().GetComponentsInChildren<PaintPuddle>(true)) {
        // The double braces matter: they append an object with one key, where single braces would
        // append the array ["position", [x, y, z]].
        puddles.push_back({{"position", Vec(puddle->transform().position())}});
    }
    out["puddles"] = std::move(puddles);
    out["duration"] = level.duration;
    out["minHiderSeekCount"] = level.minHiderSeekCount;
    return out;
}

}  // namespace peekaboo
