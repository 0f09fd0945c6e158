#include "services/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace peekaboo {

namespace {

// Reads one optional field of a section; a present field of the wrong type fails the whole read.
class Reader {
  public:
    Reader(const nlohmann::json& root, const char* section) : section_(section) {
        if (root.contains(section)) node_ = &root[section];
        if (node_ && !node_->is_object()) Fail("is not an object");
    }

    void Text(const char* key, std::string& out) {
        if (const auto* v = Field(key)) {
            if (!v->is_string()) return Fail(key, "a text");
            out = v->get<std::string>();
        }
    }
    void Number(const char* key, double& out) {
        if (const auto* v = Field(key)) {
            if (!v->is_number()) return Fail(key, "a number");
            out = v->get<double>();
        }
    }
    void Chance(const char* key, double& out) {
        Number(key, out);
        if (out < 0.0 || out > 1.0) Fail(key, "a number from 0 to 1");
    }
    void Flag(const char* key, bool& out) {
        if (const auto* v = Field(key)) {
            if (!v->is_boolean()) return Fail(key, "true or false");
            out = v->get<bool>();
        }
    }
    template <typename I>
    void Integer(const char* key, I& out) {
        if (const auto* v = Field(key)) {
            if (!v->is_number_integer()) return Fail(key, "an integer");
            out = v->get<I>();
        }
    }

    const std::string& error() const { return error_; }

  private:
    const nlohmann::json* Field(const char* key) const {
        if (!node_ || !node_->is_object() || !error_.empty()) return nullptr;
        auto it = node_->find(key);
        return it == node_->end() ? nullptr : &*it;
    }
    void Fail(const char* what) {
        if (error_.empty()) error_ = std::string("\"") + section_ + "\" " + what;
    }
    void Fail(const char* key, const char* expected) {
        if (error_.empty()) error_ = std::string("\"") + section_ + "." + key + "\" must be " + expected;
    }

    const char* section_;
    const nlohmann::json* node_ = nullptr;
    std::string error_;
};

}  // namespace

bool ServiceSettings::Parse(const nlohmann::json& json, ServiceSettings& out, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "the settings are not a JSON object";
        return false;
    }
    ServiceSettings s = out;
    std::string failure;
    auto check = [&](const Reader& r) {
        if (failure.empty()) failure = r.error();
    };

    Reader p(json, "publisher");
    p.Text("mediationSdkKey", s.publisher.mediationSdkKey);
    p.Text("interstitialAdUnitId", s.publisher.interstitialAdUnitId);
    p.Text("interstitialAdUnitIdStartAds", s.publisher.interstitialAdUnitIdStartAds);
    p.Text("rewardedAdUnitId", s.publisher.rewardedAdUnitId);
    p.Text("bannerAdUnitId", s.publisher.bannerAdUnitId);
    p.Text("appOpenAdUnitId", s.publisher.appOpenAdUnitId);
    p.Text("appOpenBannerAdUnitId", s.publisher.appOpenBannerAdUnitId);
    p.Text("storePage", s.publisher.storePage);
    p.Text("privacyPage", s.publisher.privacyPage);
    check(p);

    Reader m(json, "mediation");
    m.Number("initLatency", s.mediation.initLatency);
    m.Number("loadLatency", s.mediation.loadLatency);
    m.Chance("interstitialFill", s.mediation.interstitialFill);
    m.Chance("rewardedFill", s.mediation.rewardedFill);
    m.Chance("bannerFill", s.mediation.bannerFill);
    m.Number("revenue", s.mediation.revenue);
    m.Number("bannerRevenue", s.mediation.bannerRevenue);
    m.Number("bannerRefresh", s.mediation.bannerRefresh);
    m.Number("rewardDelay", s.mediation.rewardDelay);
    m.Number("closeDelay", s.mediation.closeDelay);
    m.Number("autoClose", s.mediation.autoClose);
    m.Flag("displayFail", s.mediation.displayFail);
    m.Integer("seed", s.mediation.seed);
    check(m);

    Reader a(json, "appOpen");
    a.Number("initLatency", s.appOpen.initLatency);
    a.Number("loadLatency", s.appOpen.loadLatency);
    a.Chance("fill", s.appOpen.fill);
    a.Chance("bannerFill", s.appOpen.bannerFill);
    a.Number("closeDelay", s.appOpen.closeDelay);
    a.Number("autoClose", s.appOpen.autoClose);
    a.Flag("displayFail", s.appOpen.displayFail);
    a.Integer("revenueMicros", s.appOpen.revenueMicros);
    a.Text("currency", s.appOpen.currency);
    a.Integer("seed", s.appOpen.seed);
    check(a);

    Reader n(json, "analytics");
    n.Number("dependencyLatency", s.analytics.dependencyLatency);
    n.Text("dependencyStatus", s.analytics.dependencyStatus);
    n.Number("fetchLatency", s.analytics.fetchLatency);
    n.Integer("fetchesPerHour", s.analytics.fetchesPerHour);
    n.Number("throttleSeconds", s.analytics.throttleSeconds);
    n.Text("remoteConfigFile", s.analytics.remoteConfigFile);
    check(n);

    if (!failure.empty()) {
        if (error) *error = failure;
        return false;
    }
    out = std::move(s);
    return true;
}

const ServiceSettings& ServiceSettings::Get() {
    static const ServiceSettings settings = [] {
        ServiceSettings s;
        auto text = Assets::ReadText("settings.json");
        if (!text) {
            Log::Error(
                "settings.json was not found; the services run with built-in settings and no publisher ids");
            return s;
        }
        auto json = nlohmann::json::parse(*text, nullptr, false);
        std::string error;
        if (json.is_discarded()) {
            Log::Error("settings.json is not valid JSON; the services run with built-in settings");
        } else if (!Parse(json, s, &error)) {
            Log::Error("settings.json: {}; the services run with built-in settings", error);
        }
        return s;
    }();
    return settings;
}

}  // namespace peekaboo
