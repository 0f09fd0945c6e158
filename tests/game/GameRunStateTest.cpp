/*
 * Checks that process-wide state changed during one run does not reach the next run in the same
 * process. A table pairs names registered with RunState with a function that dirties the state and
 * one that tells whether it is fresh. The first test dirties everything, replaces the engine once
 * through the fixture's Restart, then runs the checks, so a single restart has to reset it all.
 * The second test puts a failed font lookup through the same restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/render/Font.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ads/AdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/Tracker.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/HidePositionManager.h"
#include "game/data/UserData.h"
#include "game/match/CoinController.h"
#include "game/screens/ToastMessage.h"
#include "services/ServiceRegistry.h"
#include "services/analytics/LocalAnalytics.h"
#include "support/EngineFixture.h"

namespace peekaboo::testing {
namespace {

// A type of its own, so the provider in the table returns a different object from the
// LocalAnalytics system that the check compares addresses with.
class OtherAnalytics : public LocalAnalytics {};

// What one run leaves behind in a piece of process-wide state, and whether the next run sees it
// (none given: only that a reset is registered).
struct Case {
    const char* name;  // as registered with RunState
    std::function<void()> dirty;
    std::function<bool()> clean;
};

class GameRunStateTest : public EngineTest {
  protected:
    // A new engine, as the next run (or test) makes one.
    void Restart() {
        // The old engine goes first: assigning over it directly would build the new one while the
        // old was still alive, and its teardown would then run after the new start.
        engine.reset();
        engine = std::make_unique<Engine>(TestConfig());
        Preferences::Open(dataDir);
        scene = &engine->world().CreateScene("Test", 0);
        engine->world().SetActiveScene(*scene);
    }
};

TEST_F(GameRunStateTest, ANewEngineStartsEveryPieceOfRunStateAfresh) {
    const std::vector<std::string> defaultRoots = Assets::Roots();
    // Holding the first run's shader keeps its address in use, so a different pointer after the
    // restart proves that a new shader was made.
    std::shared_ptr<Shader> lit;
    // The dirty clock stands still at this time point, while the check wants a reading more than
    // 8760 hours later, which the real clock gives and a leftover one cannot.
    const auto epoch = std::chrono::system_clock::time_point{};
    const std::vector<Case> cases = {
        {"Time", [] { Time::timeScale = 0.5f; }, [] { return Time::timeScale == 1.0f; }},
        {"Assets roots", [] { Assets::SetRoots({"/nowhere"}); },
         [&] { return Assets::Roots() == defaultRoots; }},
        {"Shader registry", [&] { lit = Shader::Find("Lit"); }, [&] { return Shader::Find("Lit") != lit; }},
        {"SpriteLibrary", [] { SpriteLibrary::Register("probe", std::make_shared<Texture2D>(1, 1)); },
         [] { return SpriteLibrary::Find("probe") == nullptr; }},
        {"ServiceRegistry providers",
         [] {
             ServiceRegistry::Providers providers;
             providers.analytics = [](World& w) -> AnalyticsService& {
                 return w.GetSystem<OtherAnalytics>();
             };
             ServiceRegistry::Use(providers);
         },
         [] { return &AnalyticsService::Get() == &World::Get().GetSystem<LocalAnalytics>(); }},
        {"UserData", [&] { UserData::clock = [&] { return epoch; }; },
         [&] { return UserData::clock() > epoch + std::chrono::hours(24 * 365); }},
        {"HidePositionManager::current",
         [this] { HidePositionManager::current = Ref(&Create().AddComponent<HidePositionManager>()); },
         [] { return HidePositionManager::current.objectId().IsEmpty(); }},
        {"AutoPlayer::enabled", [] { AutoPlayer::enabled = true; }, [] { return !AutoPlayer::enabled; }},
        {"CoinController::CoinCollectedEvent",
         [] { CoinController::CoinCollectedEvent.Subscribe([](Character*, CoinController*) {}); },
         [] { return CoinController::CoinCollectedEvent.Empty(); }},
        {"ToastMessage", [] { ToastMessage::Show("left over"); },
         [] { return ToastMessage::CurrentText() == nullptr; }},
        {"Tracker::OnAnalyticsReady", [] { Tracker::OnAnalyticsReady.Subscribe([] {}); },
         [] { return Tracker::OnAnalyticsReady.Empty(); }},
        {"AppOpenAdManager::instance", nullptr, nullptr},
        {"RemoteConfigControl", [] { RemoteConfigControl::interstitialAds_Interval = 99; },
         [] { return RemoteConfigControl::interstitialAds_Interval == 30; }},
        {"AdManager callback slots", [] { AdManager::rewardedAdSucceededEvent = [] {}; },
         [] { return !AdManager::rewardedAdSucceededEvent; }},
        {"TrackerController::_instance", nullptr, nullptr},
    };

    const std::vector<std::string_view> names = RunState::Names();
    for (const Case& c : cases) {
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end())
            << c.name << " has no reset registered in this program";
        // Entries with no functions are covered by the name check alone.
        if (c.dirty) c.dirty();
    }
    // The singleton has no table entry: it is created here, confirmed to exist, and must be gone
    // after the restart.
    CharacterManager::Instance();
    ASSERT_TRUE(CharacterManager::IsInstanceExisting());

    Restart();

    for (const Case& c : cases) {
        if (c.clean) {
            EXPECT_TRUE(c.clean()) << c.name << " kept what the last run left";
        }
    }
    EXPECT_FALSE(CharacterManager::IsInstanceExisting()) << "a singleton outlived its world";
}

// A font that failed to load (here: no assets where they were looked for) is tried again by the
// next run instead of being missing for good.
TEST_F(GameRunStateTest, AFontThatFailedToLoadIsTriedAgainByTheNextRun) {
    // Fonts already loaded are dropped first, or the lookup below could succeed without reading
    // any assets.
    Font::ForgetDefaults();
    Assets::SetRoots({dataDir});
    EXPECT_EQ(Font::Default(), nullptr);
    Restart();
    EXPECT_NE(Font::Default(), nullptr);
}

}  // namespace
}  // namespace peekaboo::testing
