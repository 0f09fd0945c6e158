/*
 * Turns the JSON text of a level into a LevelFile, or into a single error message that starts with
 * the file name. Parse limits the size of the text, lets Read fill the level field by field
 * through a JsonReader, and last has LevelLayout check the finished plan. The field helpers return
 * no errors of their own: they mark the reader as failed and hand back a harmless fallback, so
 * their results count only while the reader is ok. Read takes the level-wide wall height and
 * thickness before the lists, because walls and blocks fall back on them.
 */
#include "game/content/LevelFile.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "game/content/LevelLayout.h"

namespace peekaboo {

namespace {

using nlohmann::json;

// The second number is the plan's z and lands in the vector's y: [3, -2] gives x 3, y -2. Sizes
// are read through here as well, so negative values pass and callers that need positive ones must
// test for them.
Vec2 Point(JsonReader r) {
    if (!r.ExpectList(2, "must be a pair [x, z]")) return Vec2(0.0f);
    const Bounds<float> plan{-1000.0f, 1000.0f};
    return {r.Item(0).Read<float>(plan).value_or(0.0f), r.Item(1).Read<float>(plan).value_or(0.0f)};
}

// White is the fallback for every failure. A reader that has failed already returns before its
// node is looked at.
Vec4 Color(JsonReader r) {
    if (!r.ok()) return Vec4(1.0f);
    if (!r.node().is_string()) {
        r.Fail("must be a colour \"#RRGGBB\"");
        return Vec4(1.0f);
    }
    const std::string& text = r.node().get_ref<const std::string&>();
    auto c = ParseHexColor(text);
    if (!c) r.Fail(fmt::format("'{}' is not a colour \"#RRGGBB\"", text));
    return c.value_or(Vec4(1.0f));
}

// An absent list is empty; a present one must be a list no longer than `max`.
JsonReader List(JsonReader& root, const char* key, size_t max) {
    // The order of the tests matters: an absent key skips both checks, and the size is asked for
    // only once the node is known to be a list. The callers' loops test ok(), so an overlong list
    // adds nothing to the level.
    JsonReader list = root.Field(key);
    if (list.present() && list.ExpectList() && list.Size() > max)
        list.Fail(fmt::format("holds {} items, more than the {} a level may have", list.Size(), max));
    return list;
}

// A wall with a bad field is still appended; that does no harm, since Parse drops the whole level
// once the reader has failed.
void ReadWalls(JsonReader& root, LevelFile& level) {
    JsonReader list = List(root, "walls", LevelFile::kMaxWalls);
    for (size_t i = 0; i < list.Size() && list.ok(); ++i) {
        JsonReader w = list.Item(i);
        w.RefuseUnknownFields({"from", "to", "thickness", "height"});
        LevelWall wall;
        wall.from = Point(w.Require("from"));
        wall.to = Point(w.Require("to"));
        // A wall without its own thickness or height takes the level's, which must therefore have
        // been read by now.
        wall.thickness = w.Optional("thickness", level.wallThickness, Bounds<float>{0.05f, 4.0f});
        wall.height = w.Optional("height", level.wallHeight, Bounds<float>{0.3f, 10.0f});
        // Tested only while the reader is ok: two unreadable ends both fall back to (0, 0) and
        // would otherwise be reported as a wall without length.
        if (w.ok() && glm::length(wall.to - wall.from) < 0.1f) w.Fail("has no length");
        level.walls.push_back(wall);
    }
}

void ReadBlocks(JsonReader& root, LevelFile& level) {
    JsonReader list = List(root, "blocks", LevelFile::kMaxBlocks);
    for (size_t i = 0; i < list.Size() && list.ok(); ++i) {
        JsonReader b = list.Item(i);
        b.RefuseUnknownFields({"at", "size", "yaw", "height"});
        LevelBlock block;
        block.center = Point(b.Require("at"));
        // The field's reader is kept so that a bad size is failed on the size itself and not on
        // the block.
        JsonReader size = b.Require("size");
        block.size = Point(size);
        // This also catches the negative sizes that Point lets through.
        if (size.ok() && (block.size.x < 0.1f || block.size.y < 0.1f))
            size.Fail("must be at least 0.1 each way");
        block.yaw = b.Optional("yaw", 0.0f, Bounds<float>{-360.0f, 360.0f});
        block.height = b.Optional("height", level.wallHeight, Bounds<float>{0.3f, 10.0f});
        level.blocks.push_back(block);
    }
}

void ReadDoors(JsonReader& root, LevelFile& level) {
    JsonReader list = List(root, "doors", LevelFile::kMaxDoors);
    for (size_t i = 0; i < list.Size() && list.ok(); ++i) {
        JsonReader d = list.Item(i);
        d.RefuseUnknownFields({"hinge", "width", "yaw"});
        LevelDoor door;
        door.hinge = Point(d.Require("hinge"));
        door.width = d.Optional("width", LevelFile::kDefaultDoorWidth, Bounds<float>{0.4f, 4.0f});
        door.yaw = d.Required("yaw", Bounds<float>{-360.0f, 360.0f}).value_or(0.0f);
        level.doors.push_back(door);
    }
}

// Unlike the other lists this one is required, so it goes through Require and repeats the length
// check instead of using List, which accepts an absent key.
void ReadHidingPoints(JsonReader& root, LevelFile& level) {
    JsonReader list = root.Require("hidingPoints");
    if (!list.ExpectList()) return;
    if (list.Size() > LevelFile::kMaxHidingPoints) {
        list.Fail(fmt::format("holds {} items, more than the {} a level may have", list.Size(),
                              LevelFile::kMaxHidingPoints));
        return;
    }
    for (size_t i = 0; i < list.Size() && list.ok(); ++i)
        level.hidingPoints.push_back(Point(list.Item(i)));
    // The computer drivers draw a point other than their last one, which needs two to choose from.
    if (list.ok() && level.hidingPoints.size() < 2) {
        list.Fail(fmt::format("a level needs at least 2 hiding points, this one has {}",
                              level.hidingPoints.size()));
    }
}

void ReadCoins(JsonReader& root, LevelFile& level) {
    JsonReader list = List(root, "coins", LevelFile::kMaxCoins);
    for (size_t i = 0; i < list.Size() && list.ok(); ++i) {
        JsonReader c = list.Item(i);
        LevelCoin coin;
        // A coin has two forms: a bare pair such as [2, 3], which keeps the default value of 1, or
        // an object with "at" and an optional "value". Anything else ends up in Point, which
        // refuses it.
        if (c.node().is_object()) {
            c.RefuseUnknownFields({"at", "value"});
            coin.position = Point(c.Require("at"));
            coin.value = c.Optional("value", 1, Bounds<int>{1, 1000});
        } else {
            coin.position = Point(c);
        }
        level.coins.push_back(coin);
    }
}

void ReadPuddles(JsonReader& root, LevelFile& level) {
    JsonReader list = List(root, "puddles", LevelFile::kMaxPuddles);
    for (size_t i = 0; i < list.Size() && list.ok(); ++i) {
        JsonReader p = list.Item(i);
        p.RefuseUnknownFields({"at", "radius", "color"});
        LevelPuddle puddle;
        puddle.position = Point(p.Require("at"));
        puddle.radius = p.Optional("radius", LevelFile::kDefaultPuddleRadius, Bounds<float>{0.3f, 4.0f});
        puddle.color = Color(p.Require("color"));
        level.puddles.push_back(puddle);
    }
}

// On failure the returned level is partly filled with fallbacks, so the caller must look at
// root.ok() before using it.
LevelFile Read(JsonReader& root) {
    LevelFile level;
    if (!root.node().is_object()) {
        root.Fail("the file must hold one JSON object");
        return level;
    }
    root.RefuseUnknownFields({"name", "duration", "minHiderSeekCount", "size", "wallHeight", "wallThickness",
                              "wallColor", "floorColor", "doorColor", "spawn", "walls", "blocks", "doors",
                              "hidingPoints", "coins", "puddles"});
    level.name = root.Require("name").ReadText(false).value_or("");
    level.duration = root.Required("duration", Bounds<float>{10.0f, 600.0f}).value_or(0.0f);
    // Above six no Seek-mode match could be won before the timer; below one it would be won at once.
    level.minHiderSeekCount = root.Required("minHiderSeekCount", Bounds<float>{1.0f, 6.0f}).value_or(0.0f);
    // Point allows up to 1000 either way; the tighter limits of 8 to 60, both included, are
    // applied here.
    JsonReader sizeField = root.Require("size");
    const Vec2 size = Point(sizeField);
    if (sizeField.ok() && (size.x < LevelFile::kMinArenaSize || size.y < LevelFile::kMinArenaSize ||
                           size.x > LevelFile::kMaxArenaSize || size.y > LevelFile::kMaxArenaSize)) {
        sizeField.Fail(fmt::format("each side must lie in [{}, {}]", LevelFile::kMinArenaSize,
                                   LevelFile::kMaxArenaSize));
    }
    level.size = size;
    // These two must come before ReadWalls and ReadBlocks, which use them as defaults.
    level.wallHeight = root.Optional("wallHeight", LevelFile::kDefaultWallHeight, Bounds<float>{1.0f, 10.0f});
    level.wallThickness =
        root.Optional("wallThickness", LevelFile::kDefaultWallThickness, Bounds<float>{0.1f, 4.0f});
    level.wallColor = Color(root.Require("wallColor"));
    level.floorColor = Color(root.Require("floorColor"));
    // A door reads as part of its wall, a shade darker, unless the file says otherwise.
    level.doorColor =
        root.Has("doorColor") ? Color(root.Field("doorColor")) : Vec4(Vec3(level.wallColor) * 0.7f, 1.0f);
    // Without a spawn the level keeps (0, 0), the middle of the arena.
    if (root.Has("spawn")) level.spawn = Point(root.Field("spawn"));
    ReadWalls(root, level);
    ReadBlocks(root, level);
    ReadDoors(root, level);
    ReadHidingPoints(root, level);
    ReadCoins(root, level);
    ReadPuddles(root, level);
    return level;
}

// Gives 0 to 15 in either case of letter, so 'b' and 'B' are both 11, and -1 for any other
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "#FF8000" gives red 1, green 128 / 255 or about 0.502, and blue 0. The exact length check keeps
// the indexing below within the text.
std::optional<Vec4> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        // Checked before the digits are combined, because a -1 would otherwise blend into a wrong
        // but plausible channel.
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Vec4(channels[0], channels[1], channels[2], 1.0f);
}

ReadResult<LevelFile> LevelFile::Parse(std::string_view text, std::string_view fileName) {
    using Result = ReadResult<LevelFile>;
    // Refused before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxFileBytes) {
        return Result::Failure(fmt::format("{}: the file is {} bytes, more than the {} a level may have",
                                           fileName, text.size(), kMaxFileBytes));
    }
    // The format's own counts (walls, coins, ...) are checked with their names as the level is read;
    // these bound the text as a whole.
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 8;
    // Must stay above the largest list a level may hold, 400 walls or blocks, so that a slightly
    // overlong list still gets the message that names its own limit.
    limits.maxItems = 1000;
    limits.maxValues = 50'000;
    ReadResult<json> root = JsonReader::Parse(text, limits);
    if (!root) return Result::Failure(fmt::format("{}: {}", fileName, root.error()));
    JsonReader reader(*root);
    LevelFile level = Read(reader);
    // No fallback value gets past this point. The check below sizes its walk grid from level.size,
    // which is known to lie within its limits only when the reader is ok.
    if (!reader.ok()) return Result::Failure(fmt::format("{}: {}", fileName, reader.error()));
    level.fileName = std::string(fileName);
    // Without the props: they are placed only where they keep a sound level sound, and a level that
    // fails without them gets no blocking ones, so the verdict is the same without placing them.
    const std::string broken = LevelLayout(level, false).Check();
    if (!broken.empty()) return Result::Failure(fmt::format("{}: {}", fileName, broken));
    // The temporary layout referred to this local level and is gone by now, so nothing is left
    // pointing at it.
    return level;
}

}  // namespace peekaboo
