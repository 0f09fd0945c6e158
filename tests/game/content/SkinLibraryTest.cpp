/*
 * Feeds JSON texts to SkinLibrary and checks the skins that come back together with the errors
 * logged on the way. The damage grows from test to test: a good list is read field by field, a bad
 * entry is dropped while its neighbours stay, and a text or role that is refused as a whole leaves
 * one built-in skin in its place. A LogCapture has to exist before the Parse or LoadFile call
 * whose messages a test reads.
 */
#include "game/content/SkinLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace peekaboo {
namespace {

TEST(SkinLibraryTest, ReadsFieldsAndDefaults) {
    LogCapture log;
    SkinLibrary lib = SkinLibrary::Parse(R"({
        "hiders": [{"name": "A", "controller": "CA", "body": "#FF0000", "ears": "long", "hat": "crown",
                    "tail": true, "height": 0.9}],
        "seekers": [{"name": "B", "controller": "CB", "body": "#0000FF", "shape": "box", "head": "box",
                     "hands": "#00FF00", "eyes": "#FFFFFF"}]
    })",
                                         "skins.json");
    // Both entries leave out optional fields, so a count of zero also shows that a missing
    // optional field is no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(lib.hiders.size(), 1u);
    const SkinDescription& a = lib.hiders[0];
    EXPECT_EQ(a.controller, "CA");
    EXPECT_EQ(a.ears, SkinEars::Long);
    EXPECT_EQ(a.hat, SkinHat::Crown);
    EXPECT_TRUE(a.tail);
    EXPECT_FLOAT_EQ(a.height, 0.9f);
    // Belly, accent and hands fall back to the body colour.
    EXPECT_EQ(a.belly, a.body);
    // A colour byte is scaled to the range 0 to 1, so FF becomes 1, and the alpha that the text
    // leaves out is 1.
    EXPECT_EQ(a.hands, Color(1, 0, 0, 1));
    const SkinDescription& b = lib.seekers.at(0);
    EXPECT_EQ(b.shape, SkinBodyShape::Box);
    EXPECT_EQ(b.head, SkinHead::Box);
    EXPECT_EQ(b.hands, Color(0, 1, 0, 1));
    EXPECT_EQ(b.eyes, Color(1, 1, 1, 1));
}

TEST(SkinLibraryTest, BrokenEntriesAreLeftOutWithTheirPlace) {
    LogCapture log;
    // The index in a message is the place in the source list, counted from 0 with dropped entries
    // included: "Typo" is reported as hiders[4] although one skin is kept.
    SkinLibrary lib = SkinLibrary::Parse(R"({
        "hiders": [{"name": "Good", "controller": "C", "body": "#FFFFFF"},
                   {"name": "NoBody", "controller": "C"},
                   {"name": "Odd", "controller": "C", "body": "#FFFFFF", "hat": "sombrero"},
                   {"name": "Huge", "controller": "C", "body": "#FFFFFF", "height": 3},
                   {"name": "Typo", "controller": "C", "body": "#FFFFFF", "colour": "#FFFFFF"},
                   {"controller": "C", "body": "#FFFFFF"}],
        "seekers": "nope"
    })",
                                         "skins.json");
    ASSERT_EQ(lib.hiders.size(), 1u);
    EXPECT_EQ(lib.hiders[0].name, "Good");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "skins.json: hiders[1]: missing field 'body'; the skin is left out"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hiders[2].hat: must be one of none, cap, cone"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hiders[3].height: must lie in [0.7, 1.4], is 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hiders[4]: unknown field 'colour'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hiders[5]: missing field 'name'"));
    // The wrong type costs this role alone; the good hider from the same text is still there.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'seekers' must be a list"));
    // A role with nothing left still has the built-in skin.
    ASSERT_EQ(lib.seekers.size(), 1u);
    EXPECT_EQ(lib.seekers[0].controller, SkinLibrary::FallbackSeeker().controller);
}

TEST(SkinLibraryTest, UnreadableFileFallsBackToBuiltInSkins) {
    for (const std::string& text :
         {std::string(""), std::string(" \n"), std::string("null"), std::string("{"), std::string("[]"),
          std::string(R"({"hiders": [{"height": 1e999}]})"), std::string(R"({"hiders": [], "hiders": []})"),
          std::string(SkinLibrary::kMaxFileBytes + 1, ' ')}) {
        // Made anew for each text, so the count below covers a single Parse.
        LogCapture log;
        SkinLibrary lib = SkinLibrary::Parse(text, "skins.json");
        EXPECT_EQ(lib.hiders.size(), 1u) << text;
        EXPECT_EQ(lib.hiders[0].controller, SkinLibrary::FallbackHider().controller) << text;
        EXPECT_EQ(lib.seekers.size(), 1u) << text;
        // One cause gives one message, even though both roles fall back.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text.substr(0, 80);
    }
    // The reason names the place, never the JSON library's own text.
    for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"hiders": [{"height": 1e999}]})",
              "hiders[0].height: line 1, column 24: the number 1e999 is too large"},
             {R"({"hiders": [], "hiders": []})", "duplicate field 'hiders'"}}) {
        // Columns count from 1: the text before the number, from the opening brace to the space
        // after the colon, takes 23 characters, so 1e999 starts at column 24.
        auto read = SkinLibrary::Read(text, "skins.json");
        EXPECT_EQ(read.error(), reason);
    }
    LogCapture log;
    SkinLibrary lib = SkinLibrary::LoadFile("/nonexistent/skins.json");
    EXPECT_EQ(lib.hiders.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

// The unlocked set has one digit a skin, so an eleventh skin could never be bought: a role of
// eleven is refused, ten are taken.
TEST(SkinLibraryTest, ARoleTakesAtMostTenSkins) {
    // Builds a text with count hiders named H0, H1 and so on, with a comma before each one except
    // the first.
    auto hiders = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"name": "H)" + std::to_string(i) +
                    R"(", "controller": "C", "body": "#FFFFFF"})";
        return R"({"hiders": [)" + list + R"(], "seekers": []})";
    };
    EXPECT_EQ(SkinLibrary::Parse(hiders(10), "skins.json").hiders.size(), 10u);
    // Started after the ten-skin text was parsed, so nothing logged for that text can satisfy the
    // check below.
    LogCapture log;
    SkinLibrary lib = SkinLibrary::Parse(hiders(11), "skins.json");
    // The role is refused as a whole and not cut down to ten, so the one skin left is the built-in
    // one.
    ASSERT_EQ(lib.hiders.size(), 1u);
    EXPECT_EQ(lib.hiders[0].controller, SkinLibrary::FallbackHider().controller);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds 11 skins, more than the 10"));
    EXPECT_LE(SkinLibrary::LoadFile(SkinLibrary::DefaultPath()).hiders.size(), 10u);
}

}  // namespace
}  // namespace peekaboo
