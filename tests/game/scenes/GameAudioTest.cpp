#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "game/data/ConstManager.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using GameAudioTest = testing::EngineTest;

// The switches are applied by the ad manager in the splash; the game scene must play through that
// same mixer, or a switched-off sound would play all the same.
TEST_F(GameAudioTest, TheSplashAppliesTheSwitchesToTheMixerTheGamePlaysThrough) {
    UserData::Unload();
    Preferences::SetInt(ConstManager::SOUND, 0);
    Preferences::SetInt(ConstManager::MUSIC, 0);
    RegisterGameScenes();
    SceneManager::LoadSceneNow(0);
    for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Game"; ++i)
        Step();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Game");
    Step();
    auto* flow = world().FindObjectOfType<GameFlow>(true);
    ASSERT_TRUE(flow && flow->audioMixer);
    float musicDb = 0.0f;
    ASSERT_TRUE(flow->audioMixer->GetFloat(ConstManager::MusicVolume, musicDb));
    EXPECT_FLOAT_EQ(musicDb, -80.0f);
    float effectDb = 0.0f;
    ASSERT_TRUE(flow->audioMixer->GetFloat(ConstManager::EffectVolume, effectDb));
    EXPECT_FLOAT_EQ(effectDb, -80.0f);
    UserData::Unload();
}

}  // namespace
}  // namespace peekaboo
