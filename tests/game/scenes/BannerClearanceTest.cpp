#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/analytics/ServicesFixture.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Hider.h"
#include "game/data/UserData.h"
#include "game/match/GameFlow.h"
#include "game/match/LevelController.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/RateView.h"
#include "services/AdOverlay.h"
#include "services/appopen/LocalAppOpen.h"

namespace peekaboo {
namespace {

// Both ad networks' banners up over the real game, and every screen the player can reach: nothing
// that takes a press, no toast and no joystick may reach into the strip the banners cover.
class BannerClearanceTest : public testing::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        testing::TuneForTests(World::Get().GetSystem<LocalAppOpen>().settings());
        // No start-up ad: the splash waits its seven seconds and the game comes up.
        mediation().settings().interstitialFill = 0.0;
        World::Get().GetSystem<LocalAppOpen>().settings().fill = 0.0;
        RegisterGameScenes();
    }
    void TearDown() override {
        UserData::Unload();
        ServicesTest::TearDown();
    }

    void StartGame() {
        SceneManager::LoadSceneNow(0);
        StepSeconds(8.5);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Game");
        flow = world().FindObjectOfType<GameFlow>();
        ASSERT_TRUE(flow);
        ASSERT_TRUE(mediation().bannerVisible());
        ASSERT_TRUE(World::Get().GetSystem<LocalAppOpen>().bannerVisible());
        Step(2);
        bannerTop = AdOverlay::CurrentBottomInset();
        ASSERT_GT(bannerTop, 0.0f);
        // The strips themselves end there: the inset is what they cover.
        for (SceneObject* strip : {AdOverlay::Get().mediationStrip(), AdOverlay::Get().appOpenStrip()}) {
            const UiArea area = strip->GetComponent<UiRect>()->ScreenArea();
            EXPECT_NEAR(area.min.y, 0.0f, 0.5f);
            EXPECT_NEAR(area.max.y, bannerTop, 0.5f);
        }
    }

    void Press(const std::string& id) {
        UiButton* button = UiButton::Find(id);
        ASSERT_TRUE(button && button->IsPressable()) << where << ": " << id;
        button->Click();
        Step(2);
    }

    // Every pressable button, the joystick when it is up and the toast when it shows, on this
    // screen, against the banner strip.
    void ExpectClear(const std::string& screen) {
        where = screen;
        int looked = 0;
        for (UiButton* button : UiButton::FindPressable()) {
            if (button->id == "ad.close") continue;
            const UiRect* rect = button->GetComponent<UiRect>();
            if (!rect) continue;
            if (AdOverlay::Get().banner() && IsUnder(button->transform(), *AdOverlay::Get().banner()))
                continue;
            ++looked;
            EXPECT_GE(rect->ScreenArea().min.y, bannerTop - 0.5f)
                << screen << ": the button \"" << button->id << "\" (" << button->sceneObject().name
                << ") reaches into the banner";
        }
        for (const VirtualJoystick* stick : world().FindObjectsOfType<VirtualJoystick>()) {
            if (!stick->sceneObject().ActiveInHierarchy()) continue;
            ++looked;
            EXPECT_GE(stick->GetComponent<UiRect>()->ScreenArea().min.y, bannerTop - 0.5f)
                << screen << ": the joystick ring reaches into the banner";
        }
        EXPECT_GT(looked, 0) << screen << ": nothing to press";
        for (const auto& object : SceneManager::GetActiveScene()->objects()) {
            if (object->name != "Toast" || !object->ActiveInHierarchy()) continue;
            EXPECT_GE(object->GetComponent<UiRect>()->ScreenArea().min.y, bannerTop - 0.5f)
                << screen << ": the toast lies under the banner";
        }
    }

    static bool IsUnder(const Transform& t, const SceneObject& root) {
        for (const Transform* at = &t; at; at = at->parent())
            if (&at->sceneObject() == &root) return true;
        return false;
    }

    bool ToastShown() const {
        for (const auto& object : SceneManager::GetActiveScene()->objects())
            if (object->name == "Toast" && object->ActiveInHierarchy()) return true;
        return false;
    }

    GameFlow* flow = nullptr;
    float bannerTop = 0.0f;
    std::string where;
};

TEST_F(BannerClearanceTest, EveryScreenKeepsItsControlsAndNoticesAboveTheBanners) {
    StartGame();
    ExpectClear("start");

    Press("shop");
    ExpectClear("shop, hider tab");
    Press("shop.hider.3");
    ExpectClear("shop, a locked skin");
    // Too few coins: the notice shows where it can be read.
    Press("shop.buy");
    ASSERT_TRUE(ToastShown());
    ExpectClear("shop, the not-enough-coins toast");
    Press("shop.tab.seeker");
    ExpectClear("shop, seeker tab");
    Press("shop.close");

    Press("settings");
    ExpectClear("settings");
    Press("settings.close");

    Press("seek");
    ExpectClear("Seek tutorial");
    Press("letgo");
    StepSeconds(6.5);
    ASSERT_TRUE(flow->state.isPlaying);
    ExpectClear("Seek match");
    // The player's seeker gives up: the time runs out.
    StepSeconds(flow->state.levelInstance->duration + 1.0f);
    ASSERT_TRUE(flow->state.gameEnd);
    ExpectClear("lose");
    Press("lose.replay");
    StepSeconds(1.0);

    Press("hide");
    ExpectClear("Hide tutorial");
    Press("letgo");
    StepSeconds(0.6);
    for (const Ref<Hider>& hider : CharacterManager::Instance().hiders)
        hider->canBeCaught = false;
    StepSeconds(5.4);
    ExpectClear("Hide match");
    StepSeconds(flow->state.levelInstance->duration + 1.0f);
    ASSERT_TRUE(flow->state.gameEnd);
    StepSeconds(3.1);
    ExpectClear("win");

    // The rating prompt comes up from the win screen on a rating level.
    if (flow->rateView) {
        flow->rateView->Open();
        Step(30);
        ExpectClear("rating prompt");
    }
}

}  // namespace
}  // namespace peekaboo
