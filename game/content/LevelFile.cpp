#include "game/content/LevelFile.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/content/LevelLayout.h"

namespace peekaboo {

namespace {

using nlohmann::json;

struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LevelError(where.empty() ? what : fmt::format("{}: {}", where, what));
}

// Typos in a hand-written file should not pass silently as defaults.
void RejectUnknownFields(const json& object, const std::string& where,
                         std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || item.key() == k;
        if (!found) Fail(where, fmt::format("unknown field '{}'", item.key()));
    }
}

const json& Require(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, fmt::format("missing field '{}'", key));
    return *it;
}

std::string Path(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}

float Number(const json& value, const std::string& where, float lo, float hi) {
    if (!value.is_number()) Fail(where, "must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(where, fmt::format("must lie in [{}, {}], is {}", lo, hi, v));
    return static_cast<float>(v);
}

float OptionalNumber(const json& object, const char* key, const std::string& where, float fallback, float lo,
                     float hi) {
    auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, Path(where, key), lo, hi);
}

Vec2 Point(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) Fail(where, "must be a pair [x, z]");
    return {Number(value[0], where + "[0]", -1000.0f, 1000.0f),
            Number(value[1], where + "[1]", -1000.0f, 1000.0f)};
}

Vec4 Color(const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "must be a colour \"#RRGGBB\"");
    auto c = ParseHexColor(value.get<std::string>());
    if (!c) Fail(where, fmt::format("'{}' is not a colour \"#RRGGBB\"", value.get<std::string>()));
    return *c;
}

const json& Array(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(Path(where, key), "must be a list");
    return *it;
}

std::string Item(const char* list, size_t i) {
    return fmt::format("{}[{}]", list, i);
}

void ReadWalls(const json& root, LevelFile& level) {
    const json& list = Array(root, "walls", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Item("walls", i);
        const json& w = list[i];
        if (!w.is_object()) Fail(where, "must be an object");
        RejectUnknownFields(w, where, {"from", "to", "thickness", "height"});
        LevelWall wall;
        wall.from = Point(Require(w, "from", where), Path(where, "from"));
        wall.to = Point(Require(w, "to", where), Path(where, "to"));
        wall.thickness = OptionalNumber(w, "thickness", where, level.wallThickness, 0.05f, 4.0f);
        wall.height = OptionalNumber(w, "height", where, level.wallHeight, 0.3f, 10.0f);
        if (glm::length(wall.to - wall.from) < 0.1f) Fail(where, "has no length");
        level.walls.push_back(wall);
    }
}

void ReadBlocks(const json& root, LevelFile& level) {
    const json& list = Array(root, "blocks", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Item("blocks", i);
        const json& b = list[i];
        if (!b.is_object()) Fail(where, "must be an object");
        RejectUnknownFields(b, where, {"at", "size", "yaw", "height"});
        LevelBlock block;
        block.center = Point(Require(b, "at", where), Path(where, "at"));
        block.size = Point(Require(b, "size", where), Path(where, "size"));
        if (block.size.x < 0.1f || block.size.y < 0.1f)
            Fail(Path(where, "size"), "must be at least 0.1 each way");
        block.yaw = OptionalNumber(b, "yaw", where, 0.0f, -360.0f, 360.0f);
        block.height = OptionalNumber(b, "height", where, level.wallHeight, 0.3f, 10.0f);
        level.blocks.push_back(block);
    }
}

void ReadDoors(const json& root, LevelFile& level) {
    const json& list = Array(root, "doors", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Item("doors", i);
        const json& d = list[i];
        if (!d.is_object()) Fail(where, "must be an object");
        RejectUnknownFields(d, where, {"hinge", "width", "yaw"});
        LevelDoor door;
        door.hinge = Point(Require(d, "hinge", where), Path(where, "hinge"));
        door.width = OptionalNumber(d, "width", where, LevelFile::kDefaultDoorWidth, 0.4f, 4.0f);
        door.yaw = Number(Require(d, "yaw", where), Path(where, "yaw"), -360.0f, 360.0f);
        level.doors.push_back(door);
    }
}

void ReadHidingPoints(const json& root, LevelFile& level) {
    const json& list = Require(root, "hidingPoints", "");
    if (!list.is_array()) Fail("hidingPoints", "must be a list");
    for (size_t i = 0; i < list.size(); ++i)
        level.hidingPoints.push_back(Point(list[i], Item("hidingPoints", i)));
    // The computer drivers draw a point other than their last one, which needs two to choose from.
    if (level.hidingPoints.size() < 2) {
        Fail("hidingPoints", fmt::format("a level needs at least 2 hiding points, this one has {}",
                                         level.hidingPoints.size()));
    }
}

void ReadCoins(const json& root, LevelFile& level) {
    const json& list = Array(root, "coins", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Item("coins", i);
        const json& c = list[i];
        LevelCoin coin;
        if (c.is_object()) {
            RejectUnknownFields(c, where, {"at", "value"});
            coin.position = Point(Require(c, "at", where), Path(where, "at"));
            auto value = c.find("value");
            if (value != c.end()) {
                if (!value->is_number_integer() || value->get<long long>() < 1 ||
                    value->get<long long>() > 1000) {
                    Fail(Path(where, "value"), "must be a whole number from 1 to 1000");
                }
                coin.value = value->get<int>();
            }
        } else {
            coin.position = Point(c, where);
        }
        level.coins.push_back(coin);
    }
}

void ReadPuddles(const json& root, LevelFile& level) {
    const json& list = Array(root, "puddles", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Item("puddles", i);
        const json& p = list[i];
        if (!p.is_object()) Fail(where, "must be an object");
        RejectUnknownFields(p, where, {"at", "radius", "color"});
        LevelPuddle puddle;
        puddle.position = Point(Require(p, "at", where), Path(where, "at"));
        puddle.radius = OptionalNumber(p, "radius", where, LevelFile::kDefaultPuddleRadius, 0.3f, 4.0f);
        puddle.color = Color(Require(p, "color", where), Path(where, "color"));
        level.puddles.push_back(puddle);
    }
}

LevelFile Read(const json& root) {
    if (!root.is_object()) Fail("", "the file must hold one JSON object");
    RejectUnknownFields(
        root, "",
        {"name", "duration", "minHiderSeekCount", "size", "wallHeight", "wallThickness", "wallColor",
         "floorColor", "doorColor", "spawn", "walls", "blocks", "doors", "hidingPoints", "coins", "puddles"});
    LevelFile level;
    const json& name = Require(root, "name", "");
    if (!name.is_string() || name.get<std::string>().empty()) Fail("name", "must be a non-empty text");
    level.name = name.get<std::string>();
    level.duration = Number(Require(root, "duration", ""), "duration", 10.0f, 600.0f);
    // Above six no Seek-mode match could be won before the timer; below one it would be won at once.
    level.minHiderSeekCount = Number(Require(root, "minHiderSeekCount", ""), "minHiderSeekCount", 1.0f, 6.0f);
    const Vec2 size = Point(Require(root, "size", ""), "size");
    if (size.x < LevelFile::kMinArenaSize || size.y < LevelFile::kMinArenaSize ||
        size.x > LevelFile::kMaxArenaSize || size.y > LevelFile::kMaxArenaSize) {
        Fail("size", fmt::format("each side must lie in [{}, {}]", LevelFile::kMinArenaSize,
                                 LevelFile::kMaxArenaSize));
    }
    level.size = size;
    level.wallHeight = OptionalNumber(root, "wallHeight", "", LevelFile::kDefaultWallHeight, 1.0f, 10.0f);
    level.wallThickness =
        OptionalNumber(root, "wallThickness", "", LevelFile::kDefaultWallThickness, 0.1f, 4.0f);
    level.wallColor = Color(Require(root, "wallColor", ""), "wallColor");
    level.floorColor = Color(Require(root, "floorColor", ""), "floorColor");
    auto door = root.find("doorColor");
    // A door reads as part of its wall, a shade darker, unless the file says otherwise.
    level.doorColor =
        door != root.end() ? Color(*door, "doorColor") : Vec4(Vec3(level.wallColor) * 0.7f, 1.0f);
    auto spawn = root.find("spawn");
    if (spawn != root.end()) level.spawn = Point(*spawn, "spawn");
    ReadWalls(root, level);
    ReadBlocks(root, level);
    ReadDoors(root, level);
    ReadHidingPoints(root, level);
    ReadCoins(root, level);
    ReadPuddles(root, level);
    return level;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Vec4> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Vec4(channels[0], channels[1], channels[2], 1.0f);
}

LevelParseResult LevelFile::Parse(std::string_view text, std::string_view fileName) {
    LevelParseResult result;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        result.error = fmt::format("{}: not valid JSON at byte {}", fileName, e.byte);
        return result;
    }
    try {
        LevelFile level = Read(root);
        level.fileName = std::string(fileName);
        const std::string broken = LevelLayout(level).Check();
        if (!broken.empty()) {
            result.error = fmt::format("{}: {}", fileName, broken);
            return result;
        }
        result.level = std::move(level);
    } catch (const LevelError& e) {
        result.error = fmt::format("{}: {}", fileName, e.what());
    } catch (const json::exception& e) {
        result.error = fmt::format("{}: {}", fileName, e.what());
    }
    return result;
}

}  // namespace peekaboo
