/*
 * Works the settings panel as a player would and checks what follows in the stored preferences,
 * the mixer's volumes, the on and off pictures and the game clock. The fixture builds the panel
 * with the mixer taken from GameAudio and keeps that same mixer, so a volume read in a test is the
 * one the panel wrote. Tests open the panel with OpenMe(true) or the Escape key, press buttons by
 * id, then read the state back. Opening it stops the global clock, which teardown has to start
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/data/ConstManager.h"
#include "game/scenes/GameAudio.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SettingsScreenBuilder.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

class SettingsControllerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& canvas = Create("Canvas");
        canvas.AddComponent<Canvas>();
        mixer = GameAudio::Mixer();
        settings = SettingsScreenBuilder::Build(canvas, mixer);
    }
    void TearDown() override {
        // Time::timeScale is global and several tests end with the panel open, which leaves it at
        // 0; without this line the next test could start with game time stopped.
        Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }

    float Db(const char* parameter) const {
        // Starts at 1, a value no test expects, so a read that leaves it untouched fails the later
        // comparison too.
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }
    bool Press(const char* id) {
        UiButton* button = UiButton::Find(id);
        // False covers both a missing button and a click that was not taken, so callers assert on
        // it before they check effects.
        return button && button->Click();
    }

    std::shared_ptr<AudioMixer> mixer;
    Ref<SettingsController> settings;
};

// "Sound" is the effects' switch and "Music" the music's; any stored value but 1 is off, and one tap
// turns an off switch on (and stores 1).
TEST_F(SettingsControllerTest, EachSwitchDrivesItsOwnVolumeFromTheStoredValue) {
    struct Case {
        const char* key;
        // Empty means the key is absent from the preferences, which must behave like off.
        std::optional<int> stored;
        const char* parameter;
        const char* other;
        const char* button;
    };
    const Case cases[] = {
        {ConstManager::SOUND, 0, ConstManager::EffectVolume, ConstManager::MusicVolume, "settings.sound"},
        {ConstManager::SOUND, 2, ConstManager::EffectVolume, ConstManager::MusicVolume, "settings.sound"},
        {ConstManager::SOUND, std::nullopt, ConstManager::EffectVolume, ConstManager::MusicVolume,
         "settings.sound"},
        {ConstManager::SOUND, 1, ConstManager::EffectVolume, ConstManager::MusicVolume, "settings.sound"},
        {ConstManager::MUSIC, 0, ConstManager::MusicVolume, ConstManager::EffectVolume, "settings.music"},
        {ConstManager::MUSIC, 1, ConstManager::MusicVolume, ConstManager::EffectVolume, "settings.music"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? std::to_string(*c.stored) : "absent"));
        // The previous round leaves the panel open, so it is closed first and OpenMe(true) below
        // is a real opening that reads the new values.
        settings->OpenMe(false);
        Preferences::DeleteAll();
        // The other switch is stored as on, so its volume has a known answer of 0 dB before and
        // after the tap.
        Preferences::SetInt(c.key == ConstManager::SOUND ? ConstManager::MUSIC : ConstManager::SOUND, 1);
        if (c.stored) Preferences::SetInt(c.key, *c.stored);
        // 7 dB is neither of the two expected levels, so a volume that opening fails to write
        // shows up as 7.
        mixer->SetFloat(c.parameter, 7.0f);
        mixer->SetFloat(c.other, 7.0f);
        settings->OpenMe(true);
        // An empty optional compares unequal to 1. A stored 2 is off as well: opening gives -80
        // dB, then the tap stores 1 and gives 0 dB.
        const bool on = c.stored == 1;
        const bool isSound = c.key == ConstManager::SOUND;
        const Ref<SceneObject>& onPicture = isSound ? settings->_soundOn : settings->_musicOn;
        const Ref<SceneObject>& offPicture = isSound ? settings->_soundOff : settings->_musicOff;
        EXPECT_EQ(Db(c.parameter), on ? 0.0f : -80.0f);
        EXPECT_EQ(Db(c.other), 0.0f) << "the other switch is on";
        EXPECT_EQ(onPicture->activeSelf(), on);
        EXPECT_EQ(offPicture->activeSelf(), !on);

        ASSERT_TRUE(Press(c.button));
        // The default of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(Preferences::GetInt(c.key, -1), on ? 0 : 1);
        EXPECT_EQ(Db(c.parameter), on ? -80.0f : 0.0f);
        EXPECT_EQ(Db(c.other), 0.0f);
        EXPECT_EQ(onPicture->activeSelf(), !on);
        EXPECT_EQ(offPicture->activeSelf(), on);
    }
}

TEST_F(SettingsControllerTest, OpenStopsGameTimeCloseRunsItAtNormalSpeedAndThePopUpRunsOnRealTime) {
    Step();
    settings->OpenMe(true);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(settings->IsOpen());
    const double gameTime = Time::time;
    EXPECT_LT(settings->card->transform().localScale().x, 1.0f);
    // Runs just past the end of the pop while the time scale is 0. The card can reach full size
    // only if its animation ignores that scale, and the game clock must not have moved meanwhile.
    StepSeconds(SettingsController::kPopSeconds + 0.1);
    EXPECT_EQ(Time::time, gameTime);
    EXPECT_FLOAT_EQ(settings->card->transform().localScale().x, 1.0f);
    ASSERT_TRUE(Press("settings.close"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(settings->IsOpen());
    Step();
    EXPECT_GT(Time::time, gameTime);
}

TEST_F(SettingsControllerTest, EscapeOpensThePanelAndEscapeAgainClosesIt) {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Releasing the key must change nothing; the panel reacts to the next press, not to the key
    // being held or let go.
    Input::InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(settings->IsOpen()) << "only a new press closes it";
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SettingsControllerTest, ThePolicyButtonOpensThePrivacyPage) {
    settings->OpenMe(true);
    // Counted beforehand so the check holds even if pages were opened earlier; exactly one more
    // must appear.
    const size_t before = Application::openedUrls().size();
    ASSERT_TRUE(Press("settings.policy"));
    ASSERT_EQ(Application::openedUrls().size(), before + 1);
    EXPECT_EQ(Application::openedUrls().back(), ServiceSettings::Get().publisher.privacyPage);
}

// Opened over a running match the panel is the pause menu and says so.
TEST_F(SettingsControllerTest, TheTitleSaysPausedOverARunningMatch) {
    bool running = false;
    // The lambda refers to the local flag, so changing the flag changes the answer the panel gets
    // at its next opening.
    settings->matchRunning = [&running] { return running; };
    // The third round returns to a running match, which catches a title that is set once and then
    // kept.
    for (bool match : {true, false, true}) {
        running = match;
        settings->OpenMe(true);
        EXPECT_EQ(settings->title->text, match ? "PAUSED" : "SETTINGS");
        settings->OpenMe(false);
    }
}

}  // namespace
}  // namespace peekaboo
