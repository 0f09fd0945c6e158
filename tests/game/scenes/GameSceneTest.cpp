/*
 * Loads the game scene as the game itself does and plays it through its buttons, found by id, and
 * through injected touches. Load comes first in each test: it builds the scene, runs one frame and
 * finds the GameFlow that the checks then read. Stored preferences have to be written before it,
 * as the scene starts from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/Tracker.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/characters/Seeker.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/match/LevelController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/LoseView.h"
#include "game/screens/StartView.h"
#include "game/screens/WinView.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The real match scene, loaded straight away, with the shipped levels and characters.
class GameSceneTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameScenes();
    }
    // The profile is held in static state and is dropped before the engine goes down. Otherwise a
    // level reached in one test, such as the 2 after a won match, would carry over and break the
    // "LEVEL 1" expected of a new profile.
    void TearDown() override {
        UserData::Unload();
        EngineTest::TearDown();
    }

    void Load() {
        SceneManager::LoadSceneNow(GameScene::kBuildIndex);
        Step();
        flow = world().FindObjectOfType<GameFlow>();
        ASSERT_NE(flow, nullptr);
    }

    // Presses a shown button by its id, as a player's tap would.
    void Press(const char* id) {
        // A button that exists but can't be pressed fails the test instead of being clicked
        // anyway, so a screen that didn't open is noticed here. The frame after the click lets its
        // effects settle before the caller looks.
        UiButton* button = UiButton::Find(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsPressable()) << id;
        button->Click();
        Step();
    }

    const UiText* Text(const std::string& name) const {
        // Takes the first object with the name, whether or not it is active, so texts on screens
        // that haven't opened, such as win.total, can be checked right after loading. Null when no
        // object has the name.
        for (const auto& object : SceneManager::GetActiveScene()->objects()) {
            if (object->name == name) return object->GetComponent<UiText>();
        }
        return nullptr;
    }

    GameFlow* flow = nullptr;
};

TEST_F(GameSceneTest, LoadsTheProfilesLevelWithEveryReferenceSet) {
    // Capturing starts before the load, so that errors logged while the scene is built count in
    // the last check.
    LogCapture log;
    Load();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    ASSERT_TRUE(flow->state.levelInstance);
    EXPECT_GE(flow->levelTemplates.size(), 1u);
    EXPECT_EQ(CharacterManager::Instance().hiders.size(), 6u);
    EXPECT_TRUE(CharacterManager::Instance().seeker);
    // Each reference is paired with its name, so a failure says which one is unset and the rest
    // are still checked. The two hand lists need an entry for each skin, at least 6 for hiders and
    // 4 for seekers, because a skin's id picks its entry.
    const std::pair<const char*, bool> references[] = {
        {"gameCamera", static_cast<bool>(flow->gameCamera)},
        {"_cameraControl", static_cast<bool>(flow->_cameraControl)},
        {"speedBooster", static_cast<bool>(flow->speedBooster)},
        {"radarForward", static_cast<bool>(flow->radarForward)},
        {"audioSourceWin", static_cast<bool>(flow->audioSourceWin)},
        {"audioSourceLose", static_cast<bool>(flow->audioSourceLose)},
        {"blocker", static_cast<bool>(flow->blocker)},
        {"_firstPosCamera", static_cast<bool>(flow->_firstPosCamera)},
        {"_effectWin", static_cast<bool>(flow->_effectWin)},
        {"_FPS", static_cast<bool>(flow->_FPS)},
        {"audioMixer", flow->audioMixer != nullptr},
        {"materialBackground", flow->materialBackground != nullptr},
        {"_animationHand (one per hider skin)", flow->_animationHand.size() >= 6},
        {"_animationHandFuzzle (one per seeker skin)", flow->_animationHandFuzzle.size() >= 4},
    };
    for (const auto& [name, set] : references) {
        EXPECT_TRUE(set) << name << " is not set";
    }
    EXPECT_GT(flow->_cameraControl->_speedRotateCamera, 0.0f);

    // What the snapshot reads, by name.
    for (const char* name : {"start.level", "start.coin", "play.time", "play.countdown", "win.total",
                             "win.rescue", "win.rescueReward", "win.collected", "win.multiply"}) {
        EXPECT_NE(Text(name), nullptr) << name;
    }
    EXPECT_EQ(Text("start.level")->text, "LEVEL 1");
    for (const char* id : {"hide", "seek", "shop", "settings"}) {
        EXPECT_TRUE(UiButton::Find(id) && UiButton::Find(id)->IsPressable()) << id;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Follows one match in order: start button, tutorial page, hiding time, timed play, win screen,
// next level. Its waits add up, so a change to one stage's length shifts those after it: 0.6 s and
// 5.4 s bring the match 6 seconds in, where the play timer must be running.
TEST_F(GameSceneTest, AHideMatchFromTheButtonsToTheNextLevel) {
    Load();
    Press("hide");
    ASSERT_TRUE(flow->_tutorial->activeSelf()) << "the first Hide match shows its page";
    Press("letgo");
    EXPECT_TRUE(flow->state.isPlaying);
    StepSeconds(0.6);
    Hider& player = *CharacterManager::Instance().hiders[0];
    EXPECT_TRUE(player.isPlayer);
    // The player stands still next to the seeker; out of reach, so the timer decides.
    player.canBeCaught = false;
    StepSeconds(5.4);
    ASSERT_TRUE(flow->state.isCountdownPlayingTime);

    // The player looks around: a drag across the display turns the camera.
    const float yaw = flow->gameCamera->transform().eulerAngles().y;
    // Each move gets its own frame, so the camera sees five steps of 40 pixels, from x = 300 to
    // 500. The release is at 500 too and adds no movement.
    Input::InjectPointer(0, PointerAction::Down, Vec2(300.0f, 1200.0f));
    Step();
    for (int i = 1; i <= 5; ++i) {
        Input::InjectPointer(0, PointerAction::Move, Vec2(300.0f + 40.0f * static_cast<float>(i), 1200.0f));
        Step();
    }
    Input::InjectPointer(0, PointerAction::Up, Vec2(500.0f, 1200.0f));
    Step();
    // DeltaAngle gives the shortest signed turn, so a yaw that passes 360 still compares
    // correctly: from 359 to 5 counts as 6 degrees, not -354. The drag to the right must turn the
    // camera in the positive direction.
    EXPECT_GT(math::DeltaAngle(yaw, flow->gameCamera->transform().eulerAngles().y), 1.0f);

    StepSeconds(flow->state.levelInstance->duration + 1.0f);
    ASSERT_TRUE(flow->state.gameEnd);
    StepSeconds(3.1);
    EXPECT_TRUE(flow->winView->sceneObject().activeSelf());
    Press("win.next");
    EXPECT_EQ(UserData::current->level, 2);
    EXPECT_TRUE(flow->startView->inactiveOnPlayGame->activeSelf());
    EXPECT_EQ(Text("start.level")->text, "LEVEL 2");
    EXPECT_EQ(CharacterManager::Instance().hiders.size(), 6u);
}

TEST_F(GameSceneTest, AStoredSkinPastTheSkinsFallsBackToTheFirst) {
    // Both values are stored before the scene loads. An id of 99 lies far past the last skin; used
    // as an index it would run off the hand list, so entry 0 must be used and a warning must name
    // the key. The test goes on from the hide button without pressing letgo.
    Preferences::SetInt("HiderID", 99);
    Preferences::SetInt("HideMode", 1);
    LogCapture log;
    Load();
    Press("hide");
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HiderID"));
    EXPECT_TRUE(flow->_animationHand[0]->sceneObject().activeSelf()) << "the first skin's hands are used";
    EXPECT_TRUE(CharacterManager::Instance().hiders[0]->isPlayer);
}

}  // namespace
}  // namespace peekaboo
