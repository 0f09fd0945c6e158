/*
 * Gives automation a view of the ad, analytics and remote configuration services, and control over
 * their local versions. The accessors return null when another implementation is in place, and the
 * commands then fail with a reason. The snapshot functions are stored in ServiceSnapshot for use
 * when a snapshot is built, while "events", "ads" and "remote" are commands of their own. Commands
 * that change settings validate the whole request first, apply it in one go and reply with the
 * resulting state.
 */
#include "app/automation/ServiceCommands.h"

#include <fmt/format.h>

#include <string>

#include "app/automation/AutomationServer.h"
#include "app/automation/Snapshot.h"
#include "engine/core/JsonReader.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/ads/RemoteConfigControl.h"
#include "game/analytics/TrackerController.h"
#include "services/AdOverlay.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalRemoteConfig.h"
#include "services/appopen/LocalAppOpen.h"
#include "services/mediation/LocalMediation.h"

namespace peekaboo {

namespace {

using Json = nlohmann::ordered_json;

// The cast checks the type of the service in use at each call, so nothing is cached if the service
// is replaced. Callers must test for null, as with the three accessors below.
LocalMediation* Mediation() {
    return dynamic_cast<LocalMediation*>(&MediationSdk::Get());
}
LocalAppOpen* AppOpen() {
    return dynamic_cast<LocalAppOpen*>(&AppOpenSdk::Get());
}
LocalAnalytics* Analytics() {
    return dynamic_cast<LocalAnalytics*>(&AnalyticsService::Get());
}
LocalRemoteConfig* Remote() {
    return dynamic_cast<LocalRemoteConfig*>(&RemoteConfigService::Get());
}

Json AdSettingsJson() {
    Json s;
    LocalMediation* m = Mediation();
    LocalAppOpen* a = AppOpen();
    // Both services are needed, since the settings come from the two together; without either the
    // result is a JSON null.
    if (!m || !a) return s;
    // The fill is a number inside the service but a boolean in the protocol: anything above zero,
    // such as 0.3, reads as true.
    s["interstitialFill"] = m->settings().interstitialFill > 0.0;
    s["rewardedFill"] = m->settings().rewardedFill > 0.0;
    s["appOpenFill"] = a->settings().fill > 0.0;
    // Latency, close delay and display failure exist in both services. They are reported from the
    // mediation side, which matches the other after a set because the command writes both.
    s["loadLatency"] = m->settings().loadLatency;
    s["rewardDelay"] = m->settings().rewardDelay;
    s["closeDelay"] = m->settings().closeDelay;
    s["revenue"] = m->settings().revenue;
    s["displayFail"] = m->settings().displayFail;
    return s;
}

// Null stands for a normal fetch, the same spelling the command accepts in its "fail" field.
Json FailJson(LocalRemoteConfig& remote) {
    FetchOutcome o = remote.nextFetchOutcome();
    return o == FetchOutcome::Normal ? Json(nullptr) : Json(FetchOutcomeName(o));
}

Json AdsSnapshot() {
    AdManager* ads = World::Get().FindObjectOfType<AdManager>(true);
    Json j;
    // Without an ad manager the keys are still present, with false for readiness and null for the
    // interval, so a client finds the same shape either way.
    j["interstitialReady"] = ads ? ads->IsInterstitialReady() : false;
    j["rewardedReady"] = ads ? ads->IsRewardedReady() : false;
    j["doneAdsInterval"] = ads ? Json(ads->doneAdsInterval) : Json(nullptr);
    return j;
}

Json RemoteSnapshot() {
    Json j;
    j["interstitialAds_Interval"] = RemoteConfigControl::interstitialAds_Interval;
    j["interstitialAds_MinLevel"] = RemoteConfigControl::interstitialAds_MinLevel;
    // Through its shortest text, so 0.01f reads 0.01 and not 0.009999999776.
    j["taichi_Threshold"] = std::stod(fmt::format("{}", RemoteConfigControl::taichi_Threshold));
    j["rateLevels"] = RemoteConfigControl::rateLevels;
    return j;
}

Json AnalyticsReadySnapshot() {
    TrackerController* tracker = World::Get().FindObjectOfType<TrackerController>(true);
    // A missing tracker reads as false, just like one that is not ready.
    return tracker && tracker->analyticsIsReady;
}

Json AdOnScreenSnapshot() {
    // The kind name is null while no ad is showing, and building JSON text from a null pointer is
    // not allowed, hence the test.
    const char* kind = AdOverlay::Get().ShowingKindName();
    return kind ? Json(kind) : Json(nullptr);
}

Json BannerSnapshot() {
    return AdOverlay::Get().BannerShown();
}

}  // namespace

void RegisterServiceCommands(AutomationServer& server) {
    // Stores the functions, not their results, so the values are read when a snapshot asks for
    // them. The slots are static and so shared by the whole program; registering again sets them
    // again.
    ServiceSnapshot::ads = AdsSnapshot;
    ServiceSnapshot::remoteConfig = RemoteSnapshot;
    ServiceSnapshot::analyticsReady = AnalyticsReadySnapshot;
    ServiceSnapshot::adOnScreen = AdOnScreenSnapshot;
    ServiceSnapshot::banner = BannerSnapshot;

    server.Register("events", [](CommandArgs& args, AutomationServer::Reply& reply) {
        LocalAnalytics* analytics = Analytics();
        if (!analytics) {
            args.Fail("the analytics service is not the local stand-in");
            return;
        }
        Json events = Json::array();
        for (const auto& e : analytics->events()) {
            Json params = Json::object();
            for (const auto& p : e.parameters) {
                // The visit writes each parameter with its own type. If an event holds one name
                // twice, the later value wins.
                std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            }
            // Both inner lists are pairs that begin with a string, so the JSON library builds an
            // object from them and not an array.
            events.push_back({{"name", e.name}, {"params", std::move(params)}});
        }
        reply["events"] = std::move(events);
        Json props = Json::object();
        for (const auto& [name, value] : analytics->userProperties())
            props[name] = value;
        reply["userProperties"] = std::move(props);
    });

    server.Register("ads", [](CommandArgs& args, AutomationServer::Reply& reply) {
        LocalMediation* m = Mediation();
        LocalAppOpen* a = AppOpen();
        if (!m || !a) {
            args.Fail("the ad networks are not the local stand-ins");
            return;
        }
        if (args.Has("set")) {
            const nlohmann::json* set = args.Object("set");
            if (!set) return;
            // Check everything first: a bad field changes nothing.
            MediationSettings ms = m->settings();
            // The loop edits these copies only; the services are not written until the whole set
            // has passed.
            AppOpenSettings as = a->settings();
            for (auto it = set->begin(); it != set->end(); ++it) {
                const std::string& key = it.key();
                const auto& v = it.value();
                auto wantBool = [&]() {
                    if (!v.is_boolean()) args.Fail("ads setting \"" + key + "\" must be true or false");
                    // Returns false for a value of the wrong type. That false reaches only the
                    // copy, because the check at the end of the loop body leaves before the copies
                    // are applied.
                    return v.is_boolean() && v.get<bool>();
                };
                // Seconds and dollars: none negative, and a day (a thousand dollars) is far beyond any.
                auto wantSeconds = [&]() {
                    // This reader is separate from the command's arguments, so its error has to be
                    // handed over to them for the command to fail.
                    JsonReader value(v, "set." + key);
                    auto d = value.Read<double>({0.0, key == "revenue" ? 1000.0 : 86400.0});
                    if (!d) args.Fail(value.error());
                    return d.value_or(0.0);
                };
                if (key == "interstitialFill") {
                    // A boolean becomes one of the two ends of the fill, so fractions cannot be
                    // set through this command.
                    ms.interstitialFill = wantBool() ? 1.0 : 0.0;
                } else if (key == "rewardedFill") {
                    ms.rewardedFill = wantBool() ? 1.0 : 0.0;
                } else if (key == "appOpenFill") {
                    as.fill = wantBool() ? 1.0 : 0.0;
                } else if (key == "loadLatency") {
                    // One field sets both services, which keeps the app-open ads in step with the
                    // mediated ones.
                    ms.loadLatency = as.loadLatency = wantSeconds();
                } else if (key == "rewardDelay") {
                    ms.rewardDelay = wantSeconds();
                } else if (key == "closeDelay") {
                    ms.closeDelay = as.closeDelay = wantSeconds();
                } else if (key == "revenue") {
                    ms.revenue = wantSeconds();
                } else if (key == "displayFail") {
                    ms.displayFail = as.displayFail = wantBool();
                } else {
                    args.Fail("unknown ads setting \"" + key + "\"");
                }
                // Leaves at the first bad field, so the error names that one and not a later one.
                if (!args.ok()) return;
            }
            m->settings() = ms;
            a->settings() = as;
        }
        reply["settings"] = AdSettingsJson();
    });

    server.Register("remote", [](CommandArgs& args, AutomationServer::Reply& reply) {
        LocalRemoteConfig* remote = Remote();
        if (!remote) {
            args.Fail("the remote configuration is not the local stand-in");
            return;
        }
        // "fail": null (or absent with a set) means the next fetch ends normally.
        std::optional<FetchOutcome> outcome;
        // Has is false for null as well as for an absent field; the two are told apart further
        // down with IsNull.
        bool failGiven = args.Has("fail");
        if (failGiven) {
            auto text = args.String("fail");
            if (!text) return;
            outcome = ParseFetchOutcome(*text);
            // The normal outcome is refused as text, because null is its one spelling in this
            // command.
            if (!outcome || *outcome == FetchOutcome::Normal) {
                args.Fail("field \"fail\" must be \"error\", \"throttled\", \"pending\" or null");
                return;
            }
        }
        // The outcome parsed above is not applied yet, so a bad value in the set leaves both the
        // published values and the next fetch unchanged.
        const nlohmann::json* set = nullptr;
        if (args.Has("set")) {
            set = args.Object("set");
            if (!set) return;
            for (auto it = set->begin(); it != set->end(); ++it) {
                const auto& v = it.value();
                // Arrays and objects are refused. Null is let through and handed to SetPublished
                // like the other values.
                if (!(v.is_number() || v.is_string() || v.is_boolean() || v.is_null())) {
                    args.Fail("remote value \"" + it.key() +
                              "\" must be a number, a string, a boolean or null");
                    return;
                }
            }
        }
        if (set) {
            for (auto it = set->begin(); it != set->end(); ++it)
                remote->SetPublished(it.key(), it.value());
        }
        // A named outcome is set and an explicit null resets to normal. With the field absent
        // neither branch runs, and an outcome chosen by an earlier command stays in force.
        if (outcome) {
            remote->SetNextFetchOutcome(*outcome);
        } else if (args.IsNull("fail")) {
            remote->SetNextFetchOutcome(FetchOutcome::Normal);
        }
        // Read after the changes, so the reply shows the new state; with neither field given the
        // command is a plain query.
        reply["published"] = remote->published();
        reply["fail"] = FailJson(*remote);
    });
}

}  // namespace peekaboo
