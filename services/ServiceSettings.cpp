/*
 * Turns settings.json into the settings that the services share. Get reads the file on its first
 * call and passes the text to Parse, which copies a base, then goes through the sections and
 * overwrites the fields that are present. A bad field is remembered by the reader rather than
 * returned at once, so Parse asks about errors once, at the end. A failed read yields no
 * half-filled settings: Get logs the error and uses the defaults.
 */
#include "services/ServiceSettings.h"

#include <limits>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace peekaboo {

namespace {

// Times in the settings are seconds of real time: none is negative, and a day is far beyond any wait.
const Bounds<double> kSeconds{0.0, 86400.0};
const Bounds<double> kChance{0.0, 1.0};
const Bounds<double> kDollars{0.0, 1000.0};

// Reads the optional fields of one section; the first bad field fails the whole read.
class Section {
  public:
    // An absent section is no error: the type check is skipped and its fields keep their values.
    // One that is present must be an object, so "mediation": 5 fails the read.
    Section(JsonReader& root, const char* name) : reader_(root.Field(name)) {
        if (reader_.present()) reader_.ExpectObject();
    }

    void Text(const char* key, std::string& out) {
        if (Has(key)) out = reader_.Field(key).ReadText().value_or(out);
    }
    // The value already in `out` is the fallback for an absent key, which is how the base given to
    // Parse shows through.
    void Number(const char* key, double& out, Bounds<double> bounds) {
        out = reader_.Optional(key, out, bounds);
    }
    void Flag(const char* key, bool& out) {
        if (Has(key)) out = reader_.Field(key).ReadBool().value_or(out);
    }
    template <typename I>
    void Integer(const char* key, I& out, Bounds<I> bounds = {}) {
        out = reader_.Optional(key, out, bounds);
    }

  private:
    // Asking ok() first means that after a failure the remaining texts and flags are left alone.
    bool Has(const char* key) const { return reader_.ok() && reader_.Has(key); }

    JsonReader reader_;
};

}  // namespace

ReadResult<ServiceSettings> ServiceSettings::Parse(std::string_view text, const ServiceSettings& base) {
    using Result = ReadResult<ServiceSettings>;
    JsonLimits limits;
    // The same cap Get gives to ReadText, repeated because Parse also takes text that did not come
    // from that file.
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 8;
    limits.maxValues = 5000;
    // Get logs the parse error, so it must not carry pieces of the text.
    limits.quoteText = false;
    ReadResult<nlohmann::json> json = JsonReader::Parse(text, limits);
    if (!json) return Result::Failure(json.error());
    if (!json->is_object()) return Result::Failure("the settings are not a JSON object");
    ServiceSettings s = base;
    JsonReader root(*json);

    Section p(root, "publisher");
    p.Text("mediationSdkKey", s.publisher.mediationSdkKey);
    p.Text("interstitialAdUnitId", s.publisher.interstitialAdUnitId);
    p.Text("interstitialAdUnitIdStartAds", s.publisher.interstitialAdUnitIdStartAds);
    p.Text("rewardedAdUnitId", s.publisher.rewardedAdUnitId);
    p.Text("bannerAdUnitId", s.publisher.bannerAdUnitId);
    p.Text("appOpenAdUnitId", s.publisher.appOpenAdUnitId);
    p.Text("appOpenBannerAdUnitId", s.publisher.appOpenBannerAdUnitId);
    p.Text("storePage", s.publisher.storePage);
    p.Text("privacyPage", s.publisher.privacyPage);

    Section m(root, "mediation");
    m.Number("initLatency", s.mediation.initLatency, kSeconds);
    m.Number("loadLatency", s.mediation.loadLatency, kSeconds);
    m.Number("interstitialFill", s.mediation.interstitialFill, kChance);
    m.Number("rewardedFill", s.mediation.rewardedFill, kChance);
    m.Number("bannerFill", s.mediation.bannerFill, kChance);
    m.Number("revenue", s.mediation.revenue, kDollars);
    m.Number("bannerRevenue", s.mediation.bannerRevenue, kDollars);
    m.Number("bannerRefresh", s.mediation.bannerRefresh, kSeconds);
    m.Number("rewardDelay", s.mediation.rewardDelay, kSeconds);
    m.Number("closeDelay", s.mediation.closeDelay, kSeconds);
    // Negative: the ad waits for the player.
    m.Number("autoClose", s.mediation.autoClose, {-kSeconds.hi, kSeconds.hi});
    m.Flag("displayFail", s.mediation.displayFail);
    m.Integer("seed", s.mediation.seed);

    Section a(root, "appOpen");
    a.Number("initLatency", s.appOpen.initLatency, kSeconds);
    a.Number("loadLatency", s.appOpen.loadLatency, kSeconds);
    a.Number("fill", s.appOpen.fill, kChance);
    a.Number("bannerFill", s.appOpen.bannerFill, kChance);
    a.Number("closeDelay", s.appOpen.closeDelay, kSeconds);
    a.Number("autoClose", s.appOpen.autoClose, {-kSeconds.hi, kSeconds.hi});
    a.Flag("displayFail", s.appOpen.displayFail);
    // In millionths, the upper bound is 1000 units of the currency, the same figure as kDollars.
    // The default of 2500 is 0.0025.
    a.Integer("revenueMicros", s.appOpen.revenueMicros, {0, std::int64_t{1'000'000'000}});
    a.Text("currency", s.appOpen.currency);
    a.Integer("seed", s.appOpen.seed);

    Section n(root, "analytics");
    n.Number("dependencyLatency", s.analytics.dependencyLatency, kSeconds);
    n.Text("dependencyStatus", s.analytics.dependencyStatus);
    n.Number("fetchLatency", s.analytics.fetchLatency, kSeconds);
    // Zero is allowed: LocalRemoteConfig then sets no hourly limit.
    n.Integer("fetchesPerHour", s.analytics.fetchesPerHour, {0, std::numeric_limits<int>::max()});
    // A throttle lasts at most a year, which any clock can add without overflowing.
    n.Number("throttleSeconds", s.analytics.throttleSeconds, {0.0, 365.0 * 86400.0});
    n.Text("remoteConfigFile", s.analytics.remoteConfigFile);

    // The sections were all made from root, so this one check covers them.
    if (!root.ok()) return Result::Failure(root.error());
    return s;
}

const ServiceSettings& ServiceSettings::Get() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. Later edits of the file are not seen until the program restarts.
    static const ServiceSettings settings = [] {
        const ReadResult<std::string> text = Assets::ReadText("settings.json", kMaxFileBytes);
        if (!text) {
            Log::Error("settings.json: {}; the services run with built-in settings and no publisher ids",
                       text.error());
            return ServiceSettings{};
        }
        // No base is passed, so keys absent from the file get the defaults written in the structs.
        ReadResult<ServiceSettings> read = Parse(*text);
        if (!read) {
            Log::Error("settings.json: {}; the services run with built-in settings", read.error());
            return ServiceSettings{};
        }
        return std::move(read).value();
    }();
    return settings;
}

}  // namespace peekaboo
