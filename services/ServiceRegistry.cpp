/*
 * Keeps one process-wide set of factory functions, one for each outside service, and routes each
 * service's static Get through it with the current World. The local implementations fill the set
 * until Use replaces it.
 */
#include "services/ServiceRegistry.h"

#include "engine/core/World.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalRemoteConfig.h"
#include "services/appopen/LocalAppOpen.h"
#include "services/mediation/LocalMediation.h"

namespace peekaboo {

namespace {

// Built on the first call, so it is ready whenever it is first needed. Use changes the set through
// this reference; Current exposes it as const.
ServiceRegistry::Providers& Installed() {
    static ServiceRegistry::Providers providers = ServiceRegistry::LocalStandIns();
    return providers;
}

}  // namespace

ServiceRegistry::Providers ServiceRegistry::LocalStandIns() {
    Providers p;
    // The system comes from the world passed in, so the reference must not be kept beyond that
    // world.
    p.mediation = [](World& world) -> MediationSdk& { return world.GetSystem<LocalMediation>(); };
    p.appOpen = [](World& world) -> AppOpenSdk& { return world.GetSystem<LocalAppOpen>(); };
    p.analytics = [](World& world) -> AnalyticsService& { return world.GetSystem<LocalAnalytics>(); };
    p.remoteConfig = [](World& world) -> RemoteConfigService& {
        return world.GetSystem<LocalRemoteConfig>();
    };
    return p;
}

const ServiceRegistry::Providers& ServiceRegistry::Current() {
    return Installed();
}

// Replaces all four entries: one left empty returns to the local implementation, even if an
// earlier call had set it. No entry is ever empty, which matters because calling an empty
// std::function throws.
void ServiceRegistry::Use(const Providers& providers) {
    const Providers local = LocalStandIns();
    Providers& installed = Installed();
    installed.mediation = providers.mediation ? providers.mediation : local.mediation;
    installed.appOpen = providers.appOpen ? providers.appOpen : local.appOpen;
    installed.analytics = providers.analytics ? providers.analytics : local.analytics;
    installed.remoteConfig = providers.remoteConfig ? providers.remoteConfig : local.remoteConfig;
}

// Looked up afresh on each call, so a later Use or a new World takes effect at the next Get.
MediationSdk& MediationSdk::Get() {
    return ServiceRegistry::Current().mediation(World::Get());
}

AppOpenSdk& AppOpenSdk::Get() {
    return ServiceRegistry::Current().appOpen(World::Get());
}

AnalyticsService& AnalyticsService::Get() {
    return ServiceRegistry::Current().analytics(World::Get());
}

RemoteConfigService& RemoteConfigService::Get() {
    return ServiceRegistry::Current().remoteConfig(World::Get());
}

}  // namespace peekaboo
