#pragma once

#include <string>
#include <vector>

#include "engine/math/MathUtil.h"
#include "game/content/LevelFile.h"

namespace peekaboo {

// Props are the blocking furniture of a level: solid like walls, drawn by the props' own mesh.
enum class LevelBoxKind { Floor, Wall, Door, Prop };

// One solid box of a level, in world space: turned by `yaw` degrees about the vertical axis.
struct LevelBox {
    LevelBoxKind kind = LevelBoxKind::Wall;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float yaw = 0.0f;
};

// The solid geometry of a level file (floor, outer walls, inner walls, blocks, door leaves) and the
// plan checks made on it at load: clearance around the points characters stand on, and whether
// they can walk from the spawn ring to every hiding point and coin.
struct LevelProp;

class LevelLayout {
  public:
    static constexpr float kCharacterRadius = 0.5f;
    static constexpr float kSpawnRingRadius = 1.6f;
    static constexpr int kSpawnRingCount = 6;
    static constexpr float kDoorThickness = 0.12f;
    static constexpr float kFloorThickness = 0.2f;

    // Keeps a reference to the level: the layout must not outlive it. With props, the level's
    // blocking props stand in it as solids too.
    explicit LevelLayout(const LevelFile& level, bool withProps = true);
    // With props placed already (LevelProps::Place of the same level), so they are not placed again.
    LevelLayout(const LevelFile& level, const std::vector<LevelProp>& props);

    // One more solid standing in the arena, and taking the last one away again.
    void AddSolid(const LevelBox& box);
    void RemoveLastSolid();

    const std::vector<LevelBox>& boxes() const { return boxes_; }

    // Distance on the plan from p to the nearest wall, block or door footprint; 0 inside one.
    float Clearance(Vec2 p) const;
    // The same, leaving out the four outer walls.
    float InnerClearance(Vec2 p) const;
    bool InsideInterior(Vec2 p, float margin) const;
    // The ring centre followed by the ring points, as the spawn ring places characters.
    std::vector<Vec2> SpawnPoints() const;
    // The first rule the level breaks, or an empty text.
    std::string Check() const;

  private:
    void AddWallsAndDoors();
    void AddProps(const std::vector<LevelProp>& props);
    float ClearanceFrom(Vec2 p, size_t first) const;
    bool WalkableFrom(Vec2 start, const std::vector<Vec2>& targets, size_t& firstUnreached) const;

    // A solid's outline on the plan, its axes worked out once for the many clearance queries.
    struct Footprint {
        Vec2 center;
        Vec2 axisX;
        Vec2 axisZ;
        Vec2 half;
    };

    const LevelFile& level_;
    std::vector<LevelBox> boxes_;
    std::vector<Footprint> footprints_;
};

}  // namespace peekaboo
