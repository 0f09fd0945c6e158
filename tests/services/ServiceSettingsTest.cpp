/*
 * Checks how service settings are read from JSON text: the shipped file must yield publisher
 * values of the right form, and bad text must be refused with an error that names the field at
 * fault. Parse returns either the settings or an error string, and it can start from a base whose
 * values stand where the text is silent. Tests that expect success assert it before they read the
 * value; the others search the error text. None of them builds an engine.
 */
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/platform/Assets.h"

namespace peekaboo {
namespace {

// The length must match exactly, so with 16 asked for, 15 or 17 digits fail, and so does an
// upper-case 'A'. The cast is needed because std::isdigit is undefined for a negative char.
bool IsLowerHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

TEST(ServiceSettingsTest, ShippedSettingsParseAndHoldPublisherValuesOfTheirForms) {
    auto text = Assets::ReadText("settings.json", ServiceSettings::kMaxFileBytes);
    ASSERT_TRUE(text) << text.error();
    auto read = ServiceSettings::Parse(*text);
    ASSERT_TRUE(read) << read.error();
    const ServiceSettings& s = *read;

    const auto& p = s.publisher;
    EXPECT_EQ(p.mediationSdkKey.size(), 86u);
    for (char c : p.mediationSdkKey)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    for (const auto* id :
         {&p.interstitialAdUnitId, &p.interstitialAdUnitIdStartAds, &p.rewardedAdUnitId, &p.bannerAdUnitId}) {
        EXPECT_TRUE(IsLowerHex(*id, 16)) << *id;
    }
    // These ids have 38 characters: 11 of prefix, 16 up to the slash at index 27, and 10 after it.
    // The size is asserted first because a shorter id has no index 27 to read.
    for (const auto* id : {&p.appOpenAdUnitId, &p.appOpenBannerAdUnitId}) {
        ASSERT_EQ(id->size(), 38u) << *id;
        EXPECT_EQ(id->substr(0, 11), "ca-app-pub-");
        EXPECT_EQ((*id)[27], '/');
    }
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(p.storePage.rfind("https://", 0), 0u);
    EXPECT_EQ(p.privacyPage.rfind("https://", 0), 0u);
}

TEST(ServiceSettingsTest, BadValuesAreRefusedWithTheirNameAndNothingIsApplied) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each fragment is the least the error must contain. Columns count from 1 and point at the
    // first character of the bad value: 32 characters stand before the bare word secret, hence
    // column 33, and 24 before 1e999, hence column 25.
    const Case cases[] = {
        {R"({"mediation":{"loadLatency":"slow"}})", "mediation.loadLatency"},
        {R"({"mediation":{"interstitialFill":1.5}})", "mediation.interstitialFill"},
        {R"({"publisher":{"bannerAdUnitId":7}})", "publisher.bannerAdUnitId"},
        {R"({"analytics":[]})", "analytics: must be an object"},
        {R"({"mediation":{"loadLatency":-1}})", "mediation.loadLatency: must lie in [0, 86400], is -1"},
        {R"({"mediation":{"revenue":-0.5}})", "mediation.revenue"},
        {R"({"mediation":{"seed":-1}})", "mediation.seed: does not fit"},
        {R"({"analytics":{"throttleSeconds":9.3e9}})", "analytics.throttleSeconds"},
        {R"({"appOpen":{"revenueMicros":2.5}})", "appOpen.revenueMicros"},
        {R"([1,2])", "not a JSON object"},
        // The reason and the place, and never the bytes: a broken id is still a secret.
        {R"({"publisher":{"mediationSdkKey":"k"}, "publisher":{}})", "duplicate field 'publisher'"},
        {R"({"publisher":{"mediationSdkKey":secret}})",
         "publisher.mediationSdkKey: line 1, column 33: unexpected character"},
        {R"({"mediation":{"revenue":1e999}})", "mediation.revenue: line 1, column 25: a number is too large"},
    };
    for (const auto& c : cases) {
        auto read = ServiceSettings::Parse(c.json);
        EXPECT_FALSE(read) << c.json;
        EXPECT_NE(read.error().find(c.fragment), std::string::npos) << read.error();
        EXPECT_EQ(read.error().find("secret"), std::string::npos) << read.error();
    }
}

// The file is bounded before it is read: a settings file of many megabytes is refused from its size.
TEST(ServiceSettingsTest, AnOversizedFileIsRefusedFromItsSize) {
    std::string text = R"({"mediation":{"rewardDelay":1}})";
    EXPECT_TRUE(ServiceSettings::Parse(text));
    // Spaces after the opening brace leave the JSON valid, so size is the one reason left to
    // refuse it: 31 characters plus 65536 make the 65567 in the message.
    text.insert(1, std::string(ServiceSettings::kMaxFileBytes, ' '));
    auto read = ServiceSettings::Parse(text);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(), "the text is 65567 bytes, more than 65536");
}

TEST(ServiceSettingsTest, AbsentKeysKeepTheirValues) {
    ServiceSettings base;
    base.mediation.revenue = 0.5;
    // The base supplies revenue, which the text leaves out although it has a mediation object, so
    // the merge works per key and not per section. The unknown key "other" is no error.
    auto read = ServiceSettings::Parse(R"({"mediation":{"rewardDelay":1}, "other":1})", base);
    ASSERT_TRUE(read) << read.error();
    const ServiceSettings& s = *read;
    EXPECT_EQ(s.mediation.rewardDelay, 1.0);
    EXPECT_EQ(s.mediation.revenue, 0.5);
}

}  // namespace
}  // namespace peekaboo
