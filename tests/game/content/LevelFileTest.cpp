/*
 * Feeds JSON text to LevelFile::Parse and checks both ways out: a level with its defaults filled
 * in, or an error that starts with the file name. A test typically takes the small valid level
 * from BaseLevel, changes it as a JSON object and dumps it back to text, while malformed input is
 * written as text directly. The last tests hand an accepted level to LevelLayout and check the
 * boxes, clearances and spawn points worked out from it. Positions are pairs on the floor plane,
 * so the second number of a pair is the world's z.
 */
#include "game/content/LevelFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/LevelLayout.h"

namespace peekaboo {
namespace {

using nlohmann::json;

// The arena is centred on the origin, so size [16, 12] spans x from -8 to 8 and z from -6 to 6,
// and coordinates in the tests below rely on that. Each call parses a fresh object, so a test may
// change its copy freely.
json BaseLevel() {
    return json::parse(R"({
        "name": "Test", "duration": 30, "minHiderSeekCount": 3, "size": [16, 12],
        "wallColor": "#FF0000", "floorColor": "#00ff80",
        "hidingPoints": [[5, 4], [-5, -4]]
    })");
}

TEST(LevelFileTest, MinimalFileTakesTheDefaults) {
    auto r = LevelFile::Parse(BaseLevel().dump(), "min.json");
    ASSERT_TRUE(r.ok()) << r.error();
    const LevelFile& l = *r;
    EXPECT_EQ(l.name, "Test");
    EXPECT_EQ(l.fileName, "min.json");
    EXPECT_FLOAT_EQ(l.wallHeight, LevelFile::kDefaultWallHeight);
    EXPECT_FLOAT_EQ(l.wallThickness, LevelFile::kDefaultWallThickness);
    EXPECT_EQ(l.spawn, Vec2(0.0f));
    EXPECT_EQ(l.wallColor, Vec4(1, 0, 0, 1));
    // Hex 80 is 128, so the blue channel reads 128 / 255, about 0.502.
    EXPECT_NEAR(l.floorColor.z, 128.0f / 255.0f, 1e-6f);
    // The door shade follows the wall colour unless given.
    EXPECT_NEAR(l.doorColor.x, 0.7f, 1e-6f);
}

TEST(LevelFileTest, ReadsEveryListWithItsDefaults) {
    json j = BaseLevel();
    j["walls"] = json::parse(R"([{"from": [-8, 2], "to": [-4, 2], "height": 1.5}])");
    j["blocks"] = json::parse(R"([{"at": [4, -3], "size": [1, 2], "yaw": 30}])");
    j["doors"] = json::parse(R"([{"hinge": [-4, 2], "yaw": 90}])");
    // A coin may be a bare pair, worth 1, or an object with its own value; one list may mix both
    // forms.
    j["coins"] = json::parse(R"([[3, 3], {"at": [-3, 3], "value": 4}])");
    j["puddles"] = json::parse(R"([{"at": [0, 4], "color": "#0000FF"}])");
    auto r = LevelFile::Parse(j.dump(), "full.json");
    ASSERT_TRUE(r.ok()) << r.error();
    const LevelFile& l = *r;
    ASSERT_EQ(l.walls.size(), 1u);
    EXPECT_FLOAT_EQ(l.walls[0].height, 1.5f);
    EXPECT_FLOAT_EQ(l.walls[0].thickness, LevelFile::kDefaultWallThickness);
    ASSERT_EQ(l.blocks.size(), 1u);
    // A block that gives no height is as tall as the level's walls.
    EXPECT_FLOAT_EQ(l.blocks[0].height, l.wallHeight);
    ASSERT_EQ(l.doors.size(), 1u);
    EXPECT_FLOAT_EQ(l.doors[0].width, LevelFile::kDefaultDoorWidth);
    ASSERT_EQ(l.coins.size(), 2u);
    EXPECT_EQ(l.coins[0].value, 1);
    EXPECT_EQ(l.coins[1].value, 4);
    ASSERT_EQ(l.puddles.size(), 1u);
    EXPECT_FLOAT_EQ(l.puddles[0].radius, LevelFile::kDefaultPuddleRadius);
    EXPECT_EQ(l.puddles[0].color, Vec4(0, 0, 1, 1));
}

struct BrokenCase {
    const char* what;
    const char* patch;  // merged into the base level; null values remove a field
    const char* reason;
};

class LevelFileRejectTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelFileRejectTest, NamesTheFileAndTheReason) {
    json j = BaseLevel();
    // A merge patch replaces arrays whole, so a patch with one hiding point leaves one, not three.
    // A field the base lacks is added, which is how the misspelt names get in.
    j.merge_patch(json::parse(GetParam().patch));
    auto r = LevelFile::Parse(j.dump(), "bad.json");
    EXPECT_FALSE(r.ok());
    // A backward search from position 0 can match only at the start, so this checks the prefix and
    // not just that the name occurs somewhere.
    EXPECT_EQ(r.error().rfind("bad.json: ", 0), 0u) << r.error();
    EXPECT_NE(r.error().find(GetParam().reason), std::string::npos) << r.error();
}

// The geometry cases depend on the base level's arena and its hiding point (5, 4). The sealed
// room's walls run from the edge at (3, 6) to (3, 2) and on to the edge at (8, 2), shutting off
// the corner that holds that point. The ring case puts a wall at x = 1.8: with the default
// thickness of 0.4 its near face is at 1.6, right where a spawn point of the ring stands.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelFileRejectTest,
    ::testing::Values(
        BrokenCase{"one hiding point", R"({"hidingPoints": [[5, 4]]})",
                   "at least 2 hiding points, this one has 1"},
        BrokenCase{"no hiding points", R"({"hidingPoints": null})", "missing field 'hidingPoints'"},
        BrokenCase{"no name", R"({"name": ""})", "name: must be a non-empty text"},
        BrokenCase{"typo", R"({"hidingPoint": [[1, 1]]})", "unknown field 'hidingPoint'"},
        BrokenCase{"nested typo", R"({"walls": [{"from": [0, 0], "too": [1, 1]}]})",
                   "walls[0]: unknown field 'too'"},
        BrokenCase{"short duration", R"({"duration": 3})", "duration: must lie in"},
        BrokenCase{"text number", R"({"duration": "30"})", "duration: must be a number"},
        BrokenCase{"threshold above six", R"({"minHiderSeekCount": 7})", "minHiderSeekCount: must lie in"},
        BrokenCase{"tiny arena", R"({"size": [4, 16]})", "size: each side must lie in"},
        BrokenCase{"bad colour", R"({"wallColor": "#12345"})", "wallColor: '#12345' is not a colour"},
        BrokenCase{"point not a pair", R"({"hidingPoints": [[1, 2, 3], [4, 4]]})",
                   "hidingPoints[0]: must be a pair"},
        BrokenCase{"point outside", R"({"hidingPoints": [[9, 0], [-5, -4]]})",
                   "hiding point 0 at (9.00, 0.00) is outside"},
        BrokenCase{"point in a block", R"({"blocks": [{"at": [5, 4], "size": [1, 1]}]})",
                   "hiding point 0 at (5.00, 4.00) is inside or against a wall"},
        BrokenCase{"same place twice", R"({"hidingPoints": [[5, 4], [5.2, 4]]})",
                   "hiding points 0 and 1 are the same place"},
        BrokenCase{"spawn ring in a wall", R"({"walls": [{"from": [1.8, -3], "to": [1.8, 3]}]})",
                   "the spawn ring around (0.00, 0.00)"},
        BrokenCase{"sealed room",
                   R"({"walls": [{"from": [3, 6], "to": [3, 2]}, {"from": [3, 2], "to": [8, 2]}]})",
                   "hiding point 0 at (5.00, 4.00) cannot be reached"},
        BrokenCase{"coin in a wall", R"({"coins": [[-8, 0]]})",
                   "coin 0 at (-8.00, 0.00) is outside the arena or inside a wall"},
        BrokenCase{"coin value", R"({"coins": [{"at": [1, 1], "value": 0}]})",
                   "coins[0].value: must lie in [1, 1000], is 0"},
        BrokenCase{"zero-length wall", R"({"walls": [{"from": [3, 3], "to": [3, 3]}]})",
                   "walls[0]: has no length"},
        BrokenCase{"puddle too near the edge", R"({"puddles": [{"at": [7.5, 0], "color": "#FFFFFF"}]})",
                   "puddle 0 at (7.50, 0.00) does not fit"},
        BrokenCase{"not an object", R"({"walls": [3]})", "walls[0]: must be an object"}));

TEST(LevelFileTest, RejectsTextThatIsNotJson) {
    // The last two texts are valid JSON but not objects, so the type of the root has to be checked
    // as well as the syntax.
    for (const char* text : {"", "{", "{\"name\": \"x\",}", "[1, 2]", "42"}) {
        auto r = LevelFile::Parse(text, "junk.json");
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error().rfind("junk.json: ", 0), 0u) << r.error();
    }
}

TEST(LevelFileTest, DocumentedMinimumsAreAccepted) {
    json j = BaseLevel();
    j["wallThickness"] = 0.1;
    j["walls"] = json::parse(R"([{"from": [-8, 2], "to": [-4, 2], "height": 0.3, "thickness": 0.05}])");
    // A side of exactly 0.1 has to pass because the limit is inclusive; the next test expects 0.05
    // to be refused.
    j["blocks"] = json::parse(R"([{"at": [4, -3], "size": [0.1, 0.1], "height": 0.3}])");
    j["doors"] = json::parse(R"([{"hinge": [-4, 2], "yaw": 90, "width": 0.4}])");
    j["puddles"] = json::parse(R"([{"at": [0, 4], "radius": 0.3, "color": "#0000FF"}])");
    auto r = LevelFile::Parse(j.dump(), "edges.json");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_FLOAT_EQ(r->wallThickness, 0.1f);
    EXPECT_FLOAT_EQ(r->puddles[0].radius, 0.3f);
}

// Numbers the JSON reader itself cannot hold, or that do not fit the field, are errors naming the
// file and the field, never an exception out of the reader.
TEST(LevelFileTest, NumbersBeyondEveryTypeAreErrors) {
    // The cases are text because a json object could not carry them all: 1e999 overflows a double,
    // and a repeated key would collapse into one.
    const std::string base = BaseLevel().dump();
    struct Case {
        std::string text;
        const char* reason;
    };
    // Cutting the last character of base removes its closing brace, so a case can append a field
    // and close the object again. 99999999999 is past the 32-bit limit of 2147483647, and 1e300
    // fits a double but not a float, which ends near 3.4e38. Column 27 in the first case is where
    // 1e999 begins, counted from 1.
    const Case cases[] = {
        {R"({"name": "x", "duration": 1e999})", "duration: line 1, column 27: the number 1e999 is too large"},
        {base.substr(0, base.size() - 1) + R"(, "coins": [{"at": [1, 1], "value": 99999999999}]})",
         "coins[0].value: does not fit a 32-bit integer"},
        {base.substr(0, base.size() - 1) + R"(, "walls": [{"from": [1e300, 0], "to": [1, 1]}]})",
         "walls[0].from[0]: does not fit a single-precision number"},
        {base.substr(0, base.size() - 1) + R"(, "blocks": [{"at": [1, 1], "size": [0.05, 1]}]})",
         "blocks[0].size: must be at least 0.1"},
        {std::string(300, '[') + std::string(300, ']'), "is nested more than 8 deep"},
        // Which of two values was meant is a guess: the file is refused with the field named.
        {R"({"name": "x", "walls": [{"from": [1, 1], "to": [2, 2], "from": [3, 3]}]})",
         "walls[0]: duplicate field 'from'"},
    };
    for (const auto& c : cases) {
        auto r = LevelFile::Parse(c.text, "levels.json");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().rfind("levels.json: ", 0), 0u) << r.error();
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    }
}

TEST(LevelFileTest, FilesPastTheSizeLimitsAreRefused) {
    json j = BaseLevel();
    j["coins"] = json::array();
    // The bound is inclusive, so this adds one coin too many: 201 against a limit of 200.
    for (size_t i = 0; i <= LevelFile::kMaxCoins; ++i)
        j["coins"].push_back(json::array({1, 1}));
    auto many = LevelFile::Parse(j.dump(), "many.json");
    EXPECT_FALSE(many.ok());
    EXPECT_NE(many.error().find("coins: holds 201 items, more than the 200"), std::string::npos)
        << many.error();

    std::string big = BaseLevel().dump();
    // Spaces after the opening brace leave the JSON valid, so only the size can make this file
    // fail.
    big.insert(1, std::string(LevelFile::kMaxFileBytes, ' '));
    auto huge = LevelFile::Parse(big, "huge.json");
    EXPECT_FALSE(huge.ok());
    EXPECT_NE(huge.error().find("huge.json: the file is"), std::string::npos) << huge.error();
}

TEST(LevelFileTest, HexColours) {
    EXPECT_EQ(ParseHexColor("#00FF00"), Vec4(0, 1, 0, 1));
    EXPECT_EQ(ParseHexColor("#ffffff"), Vec4(1, 1, 1, 1));
    // A colour needs a # and six hex digits; among these are texts without the #, with five or
    // seven digits, or with a letter beyond F.
    for (const char* bad : {"", "00FF00", "#00FF0", "#00FF000", "#GG0000", "red"}) {
        EXPECT_FALSE(ParseHexColor(bad)) << bad;
    }
}

TEST(LevelLayoutTest, WallBoxRunsAlongItsSegmentAndClosesCorners) {
    json j = BaseLevel();
    j["walls"] = json::parse(R"([{"from": [-4, -2], "to": [-4, 2]}, {"from": [2, 3], "to": [6, 3]}])");
    auto r = LevelFile::Parse(j.dump(), "w.json");
    ASSERT_TRUE(r.ok()) << r.error();
    LevelLayout layout(*r);
    // Floor, four outer walls, then the file's walls.
    ASSERT_EQ(layout.boxes().size(), 7u);
    EXPECT_EQ(layout.boxes()[0].kind, LevelBoxKind::Floor);
    // Index 5 is the file's first wall. It is 4 long and runs on by half its 0.4 thickness at both
    // ends, giving 4.4; without that, two walls meeting at a corner would leave a notch.
    const LevelBox& alongZ = layout.boxes()[5];
    EXPECT_NEAR(alongZ.yaw, 0.0f, 1e-4f);
    EXPECT_NEAR(alongZ.size.z, 4.4f, 1e-5f);
    const LevelBox& alongX = layout.boxes()[6];
    // Either sign will do, because a box turned by 90 or by -90 degrees covers the same ground.
    EXPECT_NEAR(std::abs(alongX.yaw), 90.0f, 1e-4f);
    // A point on the wall has clearance 0. From (4, 4) the wall's centre line is 1 away, and half
    // the thickness, 0.2, comes off, leaving 0.8.
    EXPECT_NEAR(layout.Clearance({4, 3}), 0.0f, 1e-5f);
    EXPECT_NEAR(layout.Clearance({4, 4}), 0.8f, 1e-5f);
    // The run-on past the end point: 0.2 beyond x = 6.
    EXPECT_NEAR(layout.Clearance({6.5f, 3}), 0.3f, 1e-5f);
    // The outer wall stands outside the interior edge.
    EXPECT_NEAR(layout.Clearance({0, -5.5f}), 0.5f, 1e-5f);
}

TEST(LevelLayoutTest, DoorLeafSwingsFromItsHingeTowardsItsYaw) {
    json j = BaseLevel();
    j["doors"] = json::parse(R"([{"hinge": [0, 2], "width": 2, "yaw": 90}])");
    auto r = LevelFile::Parse(j.dump(), "d.json");
    ASSERT_TRUE(r.ok()) << r.error();
    LevelLayout layout(*r);
    // The level has no walls or blocks of its own, and the door is expected as the last box.
    const LevelBox& door = layout.boxes().back();
    EXPECT_EQ(door.kind, LevelBoxKind::Door);
    // Yaw 90 points +X: the leaf runs from (0, 2) to (2, 2).
    EXPECT_NEAR(door.center.x, 1.0f, 1e-5f);
    // The centre moves from the hinge by half the width, 2 / 2 = 1, along x only, so z keeps the
    // hinge's 2.
    EXPECT_NEAR(door.center.z, 2.0f, 1e-5f);
    // The leaf counts as solid, so a point in its middle has no clearance.
    EXPECT_NEAR(layout.Clearance({1, 2}), 0.0f, 1e-5f);
}

TEST(LevelLayoutTest, SpawnRingMatchesTheSpawnPoints) {
    json j = BaseLevel();
    // The JSON library turns a list of two numbers into the array [2, 1].
    j["spawn"] = {2, 1};
    auto r = LevelFile::Parse(j.dump(), "s.json");
    ASSERT_TRUE(r.ok()) << r.error();
    auto points = LevelLayout(*r).SpawnPoints();
    // The spawn itself comes first and the ring follows. The indexed reads below need this to
    // hold, hence ASSERT.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[0], Vec2(2, 1));
    // The ring's radius is 1.6. Point 1 is at angle 0, so x = 2 + 1.6 = 3.6; point 2 is at 60
    // degrees, so x = 2 + 1.6 * 0.5 = 2.8 and y = 1 + 1.6 * 0.866, about 2.3856.
    EXPECT_NEAR(points[1].x, 3.6f, 1e-5f);
    EXPECT_NEAR(points[2].x, 2.8f, 1e-4f);
    EXPECT_NEAR(points[2].y, 1.0f + 1.3856f, 1e-4f);
}

}  // namespace
}  // namespace peekaboo
