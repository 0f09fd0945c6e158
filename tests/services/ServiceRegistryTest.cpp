/*
 * Checks which implementation each service's Get returns, by comparing its address with that of
 * the system in the world. By default these are the local ones; installed providers replace them
 * service by service. The choice is shared by the whole process and outlives a test, so the
 * fixture puts the defaults back afterwards.
 */
#include "services/ServiceRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalRemoteConfig.h"
#include "services/appopen/LocalAppOpen.h"
#include "services/mediation/LocalMediation.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// A stand-in for an SDK adapter: another analytics class the registry can hand out.
class OtherAnalytics : public LocalAnalytics {};

class ServiceRegistryTest : public testing::EngineTest {
  protected:
    void TearDown() override {
        ServiceRegistry::Use(ServiceRegistry::LocalStandIns());
        EngineTest::TearDown();
    }
};

TEST_F(ServiceRegistryTest, TheLocalStandInsServeByDefault) {
    World& world = World::Get();
    EXPECT_EQ(&MediationSdk::Get(), &world.GetSystem<LocalMediation>());
    EXPECT_EQ(&AppOpenSdk::Get(), &world.GetSystem<LocalAppOpen>());
    EXPECT_EQ(&AnalyticsService::Get(), &world.GetSystem<LocalAnalytics>());
    EXPECT_EQ(&RemoteConfigService::Get(), &world.GetSystem<LocalRemoteConfig>());
}

// An installed provider serves its service; the ones left empty keep their stand-ins.
TEST_F(ServiceRegistryTest, AnInstalledProviderServesAndTheRestStay) {
    ServiceRegistry::Providers providers;
    // The return type has to be spelled out: without it the lambda would return a copy instead of
    // a reference to the world's own system.
    providers.analytics = [](World& world) -> AnalyticsService& { return world.GetSystem<OtherAnalytics>(); };
    ServiceRegistry::Use(providers);
    World& world = World::Get();
    EXPECT_EQ(&AnalyticsService::Get(), &world.GetSystem<OtherAnalytics>());
    // FindSystem only looks and may return null, so it can show that the replaced service was
    // never created. The derived class in the world doesn't count as a match for its base.
    EXPECT_EQ(world.FindSystem<LocalAnalytics>(), nullptr);
    EXPECT_EQ(&MediationSdk::Get(), &world.GetSystem<LocalMediation>());
    EXPECT_EQ(&RemoteConfigService::Get(), &world.GetSystem<LocalRemoteConfig>());
}

}  // namespace
}  // namespace peekaboo
