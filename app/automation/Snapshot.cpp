#include "app/automation/Snapshot.h"

#include <string>

#include "app/automation/InputCommands.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/characters/CharacterManager.h"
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
#include "game/match/GameFlow.h"
#include "game/match/LevelController.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/LoseView.h"
#include "game/screens/PlayView.h"
#include "game/screens/RateView.h"
#include "game/screens/SettingsController.h"
#include "game/screens/ShopView.h"
#include "game/screens/StartView.h"
#include "game/screens/ToastMessage.h"
#include "game/screens/TutorialView.h"
#include "game/screens/WinView.h"

namespace peekaboo {

namespace {

using Json = nlohmann::ordered_json;

Json Vec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Signed angle in (-180, 180].
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

template <typename T>
T* Find() {
    return World::Get().FindObjectOfType<T>(true);
}

bool Shown(const Component* c) {
    return c && c->sceneObject().ActiveInHierarchy();
}

Json Text(const Ref<UiText>& text) {
    return text ? Json(text->text) : Json(nullptr);
}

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

Json MatchJson(const GameFlow* flow) {
    if (!flow) return nullptr;
    Json m;
    m["mode"] = flow->state.mode == GameMode::Hide ? "Hide" : "Seek";
    m["level"] = UserData::current ? Json(UserData::current->level) : Json(nullptr);
    m["time"] = flow->state.time;
    m["isPlaying"] = flow->state.isPlaying;
    m["isCountdownPlayingTime"] = flow->state.isCountdownPlayingTime;
    m["gameEnd"] = flow->state.gameEnd;
    m["caughtHiderCount"] = flow->state.caughtHiderCount;
    m["rescuedHiderCount"] = flow->state.rescuedHiderCount;
    m["collectedCoin"] = flow->state.collectedCoin;
    m["minCaughtHiderCount"] = flow->state.minCaughtHiderCount;
    m["useSpeedBoost"] = flow->state.useSpeedBoost;
    return m;
}

Json SeekerJson(CharacterManager* roster) {
    if (!roster || !roster->seeker) return nullptr;
    Seeker& s = *roster->seeker;
    Json j;
    j["position"] = Vec(s.transform().position());
    j["yaw"] = math::Yaw(s.transform().rotation());
    j["state"] = SeekerStateName(s.state);
    j["isPlayer"] = s.isPlayer;
    j["isPlaying"] = s.isPlaying;
    j["skin"] = s.idSkin;
    return j;
}

Json HidersJson(CharacterManager* roster) {
    Json list = Json::array();
    if (!roster) return list;
    for (size_t i = 0; i < roster->hiders.size(); ++i) {
        const Ref<Hider>& ref = roster->hiders[i];
        if (!ref) continue;
        Hider& h = *ref;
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

Json CameraJson(const GameFlow* flow) {
    if (!flow || !flow->gameCamera) return nullptr;
    const Transform& t = flow->gameCamera->transform();
    Vec3 e = t.eulerAngles();
    Json j;
    j["position"] = Vec(t.position());
    j["yaw"] = e.y;
    j["pitch"] = Signed(e.x);
    return j;
}

Json Service(Json (*getter)()) {
    return getter ? getter() : Json(nullptr);
}

Json ScreensJson() {
    auto* start = Find<StartView>();
    auto* play = Find<PlayView>();
    auto* win = Find<WinView>();
    auto* lose = Find<LoseView>();
    auto* tutorial = Find<TutorialView>();
    Json s;
    bool startShown =
        Shown(start) && (!start->inactiveOnPlayGame || start->inactiveOnPlayGame->ActiveInHierarchy());
    s["start"] = startShown;
    // The in-match display: its top bar shows from the match start to its end.
    s["play"] = Shown(play) && (!play->topObject || play->topObject->ActiveInHierarchy());
    s["win"] = Shown(win);
    s["lose"] = Shown(lose);
    s["rate"] = Shown(Find<RateView>());
    s["shop"] = Shown(Find<ShopView>());
    s["settings"] = Shown(Find<SettingsController>());
    bool tutorialOpen = tutorial && tutorial->IsOpen();
    s["tutorial"] = tutorialOpen;
    const char* page = tutorialOpen ? tutorial->Page() : nullptr;
    s["tutorialPage"] = page ? Json(page) : Json(nullptr);
    s["ad"] = Service(ServiceSnapshot::adOnScreen);
    s["banner"] = ServiceSnapshot::banner ? ServiceSnapshot::banner() : Json(false);
    auto toast = ToastMessage::Current();
    s["toast"] = toast ? Json(*toast) : Json(nullptr);
    return s;
}

Json TextsJson() {
    auto* start = Find<StartView>();
    auto* play = Find<PlayView>();
    auto* win = Find<WinView>();
    Json t;
    t["start.level"] = start ? Text(start->textLevel) : Json(nullptr);
    t["start.coin"] = start ? Text(start->textCoin) : Json(nullptr);
    t["play.time"] = play ? Text(play->textTime) : Json(nullptr);
    t["play.countdown"] = play ? Text(play->textCountdown) : Json(nullptr);
    t["win.total"] = win ? Text(win->textTotalReward) : Json(nullptr);
    t["win.rescue"] = win ? Text(win->textRescue) : Json(nullptr);
    t["win.rescueReward"] = win ? Text(win->textRescueReward) : Json(nullptr);
    t["win.collected"] = win ? Text(win->textCollectedReward) : Json(nullptr);
    t["win.multiply"] = win ? Text(win->textMultiply) : Json(nullptr);
    return t;
}

Json RateJson() {
    auto* rate = Find<RateView>();
    if (!Shown(rate)) return nullptr;
    Json j;
    j["stars"] = rate->starScore;
    return j;
}

Json ShopJson() {
    auto* shop = Find<ShopView>();
    if (!Shown(shop)) return nullptr;
    auto shown = [](const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); };
    Json j;
    j["tab"] = shop->_isHider ? "hider" : "seeker";
    j["viewed"] = shop->_characterID;
    j["selected"] = {{"hider", SkinStore::Selected(SkinRole::Hider)},
                     {"seeker", SkinStore::Selected(SkinRole::Seeker)}};
    j["unlocked"] = {
        {"hider", SkinStore::UnlockedSkins(SkinRole::Hider, static_cast<int>(shop->_listAvatarHider.size()))},
        {"seeker",
         SkinStore::UnlockedSkins(SkinRole::Seeker, static_cast<int>(shop->_listAvatarSeeker.size()))}};
    j["buttons"] = {{"buy", shown(shop->_btCash)},
                    {"video", shown(shop->_btVideo)},
                    {"select", shown(shop->_btSelect)},
                    {"selected", shown(shop->_btSelected)}};
    return j;
}

Json AudioJson() {
    using Switch = SoundSwitches::Switch;
    std::shared_ptr<AudioMixer> mixer = GameAudio::Mixer();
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
    for (const AudioSource* source : World::Get().FindObjectsOfType<AudioSource>()) {
        playing = playing || (source->outputAudioMixerGroup == music && source->isPlaying());
    }
    j["musicPlaying"] = playing;
    return j;
}

Json ButtonsJson() {
    Json list = Json::array();
    for (UiButton* b : UiButton::FindPressable()) {
        if (!b->id.empty() && IsButtonReachable(*b)) list.push_back(b->id);
    }
    return list;
}

}  // namespace

Json BuildSnapshot() {
    auto* flow = Find<GameFlow>();
    CharacterManager* roster =
        CharacterManager::IsInstanceExisting() ? &CharacterManager::Instance() : nullptr;
    Json s;
    s["ok"] = true;
    s["scene"] = SceneManager::ActiveSceneName();
    s["frame"] = Time::frameCount;
    s["time"] = Time::time;
    s["realtime"] = Time::unscaledTime;
    s["timeScale"] = Time::timeScale;
    s["match"] = MatchJson(flow);
    s["seeker"] = SeekerJson(roster);
    s["hiders"] = HidersJson(roster);
    s["coins"] = CoinsJson();
    s["camera"] = CameraJson(flow);
    s["screens"] = ScreensJson();
    s["texts"] = TextsJson();
    s["buttons"] = ButtonsJson();
    s["ads"] = Service(ServiceSnapshot::ads);
    s["remoteConfig"] = Service(ServiceSnapshot::remoteConfig);
    s["analyticsReady"] = ServiceSnapshot::analyticsReady ? ServiceSnapshot::analyticsReady() : Json(false);
    s["shop"] = ShopJson();
    s["rate"] = RateJson();
    s["audio"] = AudioJson();
    return s;
}

Json BuildLevelLayout() {
    auto* flow = Find<GameFlow>();
    if (!flow || !flow->state.levelInstance) return nullptr;
    LevelController& level = *flow->state.levelInstance;
    Json out;
    Json walls = Json::array();
    for (BoxCollider* box : level.sceneObject().GetComponentsInChildren<BoxCollider>(true)) {
        int layer = box->sceneObject().layer;
        if (layer != Layers::kWall && layer != Layers::kDoor) continue;
        const Transform& t = box->transform();
        Json w;
        w["center"] = Vec(t.TransformPoint(box->center));
        w["size"] = Vec(box->size.value() * t.lossyScale());
        w["yaw"] = math::Yaw(t.rotation());
        w["layer"] = std::string(Layers::LayerToName(layer));
        walls.push_back(std::move(w));
    }
    out["walls"] = std::move(walls);
    Json hidePoints = Json::array();
    if (HidePositionManager::current) {
        for (const Vec3& p : HidePositionManager::current->positions)
            hidePoints.push_back(Vec(p));
    }
    out["hidePoints"] = std::move(hidePoints);
    if (level.characterPoints) {
        out["spawnCenter"] = Vec(level.characterPoints->GetPosition(-1));
        out["spawnRadius"] = level.characterPoints->radius;
    } else {
        out["spawnCenter"] = nullptr;
        out["spawnRadius"] = nullptr;
    }
    Json coins = Json::array();
    for (CoinController* coin : level.sceneObject().GetComponentsInChildren<CoinController>(true)) {
        coins.push_back({{"position", Vec(coin->transform().position())}, {"value", coin->value}});
    }
    out["coins"] = std::move(coins);
    Json puddles = Json::array();
    for (PaintPuddle* puddle : level.sceneObject().GetComponentsInChildren<PaintPuddle>(true)) {
        puddles.push_back({{"position", Vec(puddle->transform().position())}});
    }
    out["puddles"] = std::move(puddles);
    out["duration"] = level.duration;
    out["minHiderSeekCount"] = level.minHiderSeekCount;
    return out;
}

}  // namespace peekaboo
