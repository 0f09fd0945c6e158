#pragma once

#include "engine/core/RunState.h"

namespace peekaboo {

class World;
class MediationSdk;
class AppOpenSdk;
class AnalyticsService;
class RemoteConfigService;

// Which class serves each outside service. Every interface's Get() asks here, so the choice is made
// in one place and not by which file the linker finds. The local stand-ins serve by default; a
// build carrying a real SDK adapter (say, on Android) installs its providers once the engine is
// made (each new engine starts from the stand-ins), before the first Get, and may keep a stand-in
// for the services it has no adapter for.
class ServiceRegistry {
  public:
    // Each provider hands out the world's one instance (a world system, so it goes with the world).
    struct Providers {
        MediationSdk& (*mediation)(World&) = nullptr;
        AppOpenSdk& (*appOpen)(World&) = nullptr;
        AnalyticsService& (*analytics)(World&) = nullptr;
        RemoteConfigService& (*remoteConfig)(World&) = nullptr;
    };

    static Providers LocalStandIns();
    static const Providers& Current();
    // A provider left empty keeps the local stand-in.
    static void Use(const Providers& providers);
};

inline const RunState::Entry kServiceRegistryRunState{
    "ServiceRegistry providers", [] { ServiceRegistry::Use(ServiceRegistry::LocalStandIns()); }};

}  // namespace peekaboo
