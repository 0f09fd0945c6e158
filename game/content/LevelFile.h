#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReadResult.h"
#include "engine/math/MathUtil.h"

namespace peekaboo {

// Plan positions are (x, z) on the floor; the arena's interior spans [-size/2, size/2] around the
// world origin. The format is described field by field in docs/levels.md.

struct LevelWall {
    Vec2 from{0.0f};
    Vec2 to{0.0f};
    float thickness = 0.0f;
    float height = 0.0f;
};

// A solid rectangle standing on the floor: a pillar, a crate, a filled corner.
struct LevelBlock {
    Vec2 center{0.0f};
    Vec2 size{0.0f};
    float yaw = 0.0f;
    float height = 0.0f;
};

// A door leaf standing open at a doorway, swung from its hinge towards `yaw`.
struct LevelDoor {
    Vec2 hinge{0.0f};
    float width = 0.0f;
    float yaw = 0.0f;
};

struct LevelCoin {
    Vec2 position{0.0f};
    int value = 1;
};

struct LevelPuddle {
    Vec2 position{0.0f};
    float radius = 0.0f;
    Vec4 color{1.0f};
};

// One level as written in assets/levels/*.json, parsed and checked.
struct LevelFile {
    static constexpr float kDefaultWallHeight = 2.5f;
    static constexpr float kDefaultWallThickness = 0.4f;
    static constexpr float kDefaultDoorWidth = 1.2f;
    static constexpr float kDefaultPuddleRadius = 0.9f;
    static constexpr float kMinArenaSize = 8.0f;
    static constexpr float kMaxArenaSize = 60.0f;
    // Limits far beyond real content (docs/levels.md): a file past them is refused, not loaded slowly.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxWalls = 400;
    static constexpr size_t kMaxBlocks = 400;
    static constexpr size_t kMaxDoors = 100;
    static constexpr size_t kMaxHidingPoints = 100;
    static constexpr size_t kMaxCoins = 200;
    static constexpr size_t kMaxPuddles = 50;

    std::string name;
    std::string fileName;  // where it came from, for messages
    float duration = 30.0f;
    float minHiderSeekCount = 6.0f;
    Vec2 size{16.0f};
    float wallHeight = kDefaultWallHeight;
    float wallThickness = kDefaultWallThickness;
    Vec4 wallColor{1.0f};
    Vec4 floorColor{1.0f};
    Vec4 doorColor{1.0f};
    Vec2 spawn{0.0f};
    std::vector<LevelWall> walls;
    std::vector<LevelBlock> blocks;
    std::vector<LevelDoor> doors;
    std::vector<Vec2> hidingPoints;
    std::vector<LevelCoin> coins;
    std::vector<LevelPuddle> puddles;

    // Reads the text and checks every rule of the format; the error names the file and the rule.
    static ReadResult<LevelFile> Parse(std::string_view text, std::string_view fileName);
};

// "#RRGGBB" to an opaque colour; nullopt for anything else.
std::optional<Vec4> ParseHexColor(std::string_view text);

}  // namespace peekaboo
