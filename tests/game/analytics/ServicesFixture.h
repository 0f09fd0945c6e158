#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/ads/AdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/Tracker.h"
#include "game/data/UserData.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalRemoteConfig.h"
#include "services/mediation/LocalMediation.h"
#include "support/EngineFixture.h"
#include "support/FastServices.h"

namespace peekaboo::testing {

// A headless engine with the service stand-ins tuned for short, exact waits; the engine starts the
// game's static state (profile, remote values, ad callback slots, ready subscribers) afresh.
class ServicesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        TuneServices();
    }

    void TearDown() override {
        EngineTest::TearDown();
        Application::ClearReachabilityOverride();
    }

    // Every stand-in answers within a few frames: the SDKs start in 0.1 s, loads take 0.5 s.
    void TuneServices() {
        auto& m = mediation().settings();
        TuneForTests(m);
        m.bannerRevenue = 0.0;
        analytics().SetDependencyLatency(0.1);
        analytics().SetDependencyStatus(DependencyStatus::Available);
        remote().settings().fetchLatency = 0.1;
    }

    // A new run on the same data folder: a fresh engine, store and static state.
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>(TestConfig());
        Preferences::Open(dataDir);
        scene = &engine->world().CreateScene("Test", 0);
        engine->world().SetActiveScene(*scene);
        TuneServices();
    }

    // The ad manager under its parent object, as the splash scene places it.
    AdManager& CreateAdManager() {
        SceneObject& parent = Create("Ads");
        return scene->CreateObject("AdManager", &parent).AddComponent<AdManager>();
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics().events())
            names.push_back(e.name);
        return names;
    }

    static LocalMediation& mediation() { return World::Get().GetSystem<LocalMediation>(); }
    static LocalAnalytics& analytics() { return World::Get().GetSystem<LocalAnalytics>(); }
    static LocalRemoteConfig& remote() { return World::Get().GetSystem<LocalRemoteConfig>(); }
};

}  // namespace peekaboo::testing
