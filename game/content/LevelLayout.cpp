/*
 * Builds the solid boxes of a level and judges its plan by them. AddSolid records each solid
 * twice, as a world-space box and, except for the floor, as a flat footprint; the clearance
 * queries and the walk test read only the footprints. The outer walls go in first because
 * InnerClearance skips them by position. Check runs the local tests on spawn, hiding points, coins
 * and puddles, and then floods a grid from the spawn to see that each hiding point and coin can be
 * walked to.
 */
#include "game/content/LevelLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

#include "game/content/LevelProps.h"

namespace peekaboo {

namespace {

// Plan axes of a box turned by yaw: +Z towards +X for a positive yaw.
Vec2 AxisX(float yaw) {
    // Together with AxisZ this forms a perpendicular pair of unit length, so dot products with the
    // two give a point's coordinates in the box's own frame. At yaw 90 it is (0, -1).
    const float r = yaw * math::kDeg2Rad;
    return {std::cos(r), -std::sin(r)};
}
// The direction a yaw faces: (0, 1) at yaw 0 and (1, 0) at yaw 90.
Vec2 AxisZ(float yaw) {
    const float r = yaw * math::kDeg2Rad;
    return {std::sin(r), std::cos(r)};
}

// The inverse of AxisZ, which is why x comes first in atan2: (0, 1) gives 0 degrees and (1, 0)
// gives 90.
float YawOf(Vec2 direction) {
    return std::atan2(direction.x, direction.y) * math::kRad2Deg;
}

std::string Where(Vec2 p) {
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

// Grid step of the walk check; fine enough that a doorway a character fits through stays open.
constexpr float kWalkCell = 0.25f;
// A body's radius and a little more: the navigation bake erodes the floor by the radius rounded up
// to its cells, so a gap must be somewhat wider than one body for an agent to get through.
constexpr float kWalkClearance = LevelLayout::kCharacterRadius + 0.15f;

}  // namespace

// Walls go in before props, so the first four footprints are the outer walls with or without
// props.
LevelLayout::LevelLayout(const LevelFile& level, bool withProps) : level_(level) {
    AddWallsAndDoors();
    if (withProps) AddProps(LevelProps::Place(level));
}

LevelLayout::LevelLayout(const LevelFile& level, const std::vector<LevelProp>& props) : level_(level) {
    AddWallsAndDoors();
    AddProps(props);
}

void LevelLayout::AddWallsAndDoors() {
    const LevelFile& level = level_;
    const float w = level.size.x;
    const float d = level.size.y;
    const float t = level.wallThickness;
    const float h = level.wallHeight;
    // The floor's centre lies half its thickness below zero, so its top is at y = 0, where the
    // other boxes stand. It reaches under the outer walls by their thickness on each side.
    boxes_.push_back({LevelBoxKind::Floor,
                      {0.0f, -kFloorThickness * 0.5f, 0.0f},
                      {w + 2.0f * t, kFloorThickness, d + 2.0f * t},
                      0.0f});
    // Outer walls stand just outside the interior, so the whole size is floor to play on.
    boxes_.push_back({LevelBoxKind::Wall, {0.0f, h * 0.5f, (d + t) * 0.5f}, {w + 2.0f * t, h, t}, 0.0f});
    // The four outer walls must remain the first solids after the floor: InnerClearance leaves out
    // footprints 0 to 3.
    boxes_.push_back({LevelBoxKind::Wall, {0.0f, h * 0.5f, -(d + t) * 0.5f}, {w + 2.0f * t, h, t}, 0.0f});
    // The side walls are only as long as the interior, since the other two already fill the
    // corners. In an arena 16 wide with walls 0.4 thick their centres lie at 8.2 and their inner
    // faces at 8.
    boxes_.push_back({LevelBoxKind::Wall, {(w + t) * 0.5f, h * 0.5f, 0.0f}, {t, h, d}, 0.0f});
    boxes_.push_back({LevelBoxKind::Wall, {-(w + t) * 0.5f, h * 0.5f, 0.0f}, {t, h, d}, 0.0f});
    for (const LevelWall& wall : level.walls) {
        // A wall's length runs along its box's local z. From (0, 0) to (4, 0) at thickness 0.4 the
        // box is centred at (2, 0), 4.4 long, with yaw 90.
        const Vec2 along = wall.to - wall.from;
        const Vec2 mid = (wall.from + wall.to) * 0.5f;
        // Ends run on by half a thickness so that walls meeting at a corner close it.
        boxes_.push_back({LevelBoxKind::Wall,
                          {mid.x, wall.height * 0.5f, mid.y},
                          {wall.thickness, wall.height, glm::length(along) + wall.thickness},
                          YawOf(along)});
    }
    for (const LevelBlock& block : level.blocks) {
        boxes_.push_back({LevelBoxKind::Wall,
                          {block.center.x, block.height * 0.5f, block.center.y},
                          {block.size.x, block.height, block.size.y},
                          block.yaw});
    }
    for (const LevelDoor& door : level.doors) {
        // The hinge is one end of the leaf, so the centre lies half a width along the yaw: hinge
        // (2, 0), width 1.2 and yaw 90 give (2.6, 0).
        const Vec2 mid = door.hinge + AxisZ(door.yaw) * (door.width * 0.5f);
        // A door stands a little lower than the inner walls it sits between, whatever the outer walls.
        const float doorHeight = std::min(h * 0.85f, 2.2f);
        boxes_.push_back({LevelBoxKind::Door,
                          {mid.x, doorHeight * 0.5f, mid.y},
                          {kDoorThickness, doorHeight, door.width},
                          door.yaw});
    }
    // The boxes so far have no footprints. They are swapped out and passed through AddSolid in the
    // same order, which builds both lists; looping over boxes_ itself would not do, as AddSolid
    // appends to it.
    std::vector<LevelBox> solids;
    solids.swap(boxes_);
    for (const LevelBox& box : solids)
        AddSolid(box);
}

void LevelLayout::AddProps(const std::vector<LevelProp>& props) {
    for (const LevelProp& prop : props) {
        // Props skipped here affect neither the clearances nor the walk test.
        if (!prop.blocking || prop.onWallAt > 0.0f) continue;
        AddSolid({LevelBoxKind::Prop,
                  {prop.at.x, prop.height * 0.5f, prop.at.y},
                  {prop.footprint.x, prop.height, prop.footprint.y},
                  prop.yaw});
    }
}

void LevelLayout::AddSolid(const LevelBox& box) {
    boxes_.push_back(box);
    // A floor footprint would cover the whole arena and make each clearance inside it 0. As it has
    // none, footprint and box indices differ by one.
    if (box.kind == LevelBoxKind::Floor) return;
    footprints_.push_back(
        {{box.center.x, box.center.z}, AxisX(box.yaw), AxisZ(box.yaw), Vec2(box.size.x, box.size.z) * 0.5f});
}

// Undoes the latest AddSolid, keeping both lists in step. It does not tell added solids from the
// level's own, so calls must be paired with AddSolid; on an empty layout it does nothing.
void LevelLayout::RemoveLastSolid() {
    if (boxes_.empty()) return;
    if (boxes_.back().kind != LevelBoxKind::Floor) footprints_.pop_back();
    boxes_.pop_back();
}

float LevelLayout::Clearance(Vec2 p) const {
    return ClearanceFrom(p, 0);
}

float LevelLayout::InnerClearance(Vec2 p) const {
    // The floor is not a footprint; the four outer walls come first.
    return ClearanceFrom(p, 4);
}

// Measures in each box's own frame: with half sizes (1, 2), a point at local (4, 6) is (3, 4)
// outside and thus 5 away. With no footprint from `first` on, the result stays 1e9.
float LevelLayout::ClearanceFrom(Vec2 p, size_t first) const {
    float best = 1e9f;
    for (size_t i = first; i < footprints_.size(); ++i) {
        const Footprint& f = footprints_[i];
        const Vec2 d = p - f.center;
        const Vec2 local{glm::dot(d, f.axisX), glm::dot(d, f.axisZ)};
        // Clamped at zero on each axis, so that a point beside a box is measured straight to its
        // side and one inside gives 0.
        const Vec2 outside = glm::max(glm::abs(local) - f.half, Vec2(0.0f));
        best = std::min(best, glm::length(outside));
    }
    return best;
}

// The edge counts as inside: size 16 with margin 0.5 allows up to 7.5 from the middle. A margin
// over half the size makes the limit negative, so no point passes.
bool LevelLayout::InsideInterior(Vec2 p, float margin) const {
    const Vec2 half = level_.size * 0.5f - Vec2(margin);
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

std::vector<Vec2> LevelLayout::SpawnPoints() const {
    std::vector<Vec2> points{level_.spawn};
    // The six points stand 60 degrees apart, starting on the +x side: around (0, 0) the first is
    // (1.6, 0).
    for (int i = 0; i < kSpawnRingCount; ++i) {
        const float angle = (360.0f / kSpawnRingCount) * static_cast<float>(i) * math::kDeg2Rad;
        points.push_back(level_.spawn + Vec2(std::cos(angle), std::sin(angle)) * kSpawnRingRadius);
    }
    return points;
}

// Returns at the first broken rule, so later ones go unmentioned. The indices in its messages
// count from 0.
std::string LevelLayout::Check() const {
    const float r = kCharacterRadius;
    const std::vector<Vec2> spawn = SpawnPoints();
    for (size_t i = 0; i < spawn.size(); ++i) {
        if (!InsideInterior(spawn[i], r) || Clearance(spawn[i]) < r) {
            return fmt::format("the spawn ring around {} (radius {}) is not clear of walls at {}",
                               Where(level_.spawn), kSpawnRingRadius, Where(spawn[i]));
        }
    }
    const auto& hiding = level_.hidingPoints;
    for (size_t i = 0; i < hiding.size(); ++i) {
        if (!InsideInterior(hiding[i], r)) {
            return fmt::format("hiding point {} at {} is outside the arena", i, Where(hiding[i]));
        }
        if (Clearance(hiding[i]) < r) {
            return fmt::format("hiding point {} at {} is inside or against a wall", i, Where(hiding[i]));
        }
        // Compares with earlier points only, which covers each pair once.
        for (size_t j = 0; j < i; ++j) {
            if (glm::length(hiding[i] - hiding[j]) < r) {
                return fmt::format("hiding points {} and {} are the same place", j, i);
            }
        }
    }
    for (size_t i = 0; i < level_.coins.size(); ++i) {
        const Vec2 p = level_.coins[i].position;
        // A coin needs less room than a body; whether a character can get close enough is left to
        // the walk test below.
        if (!InsideInterior(p, 0.3f) || Clearance(p) < 0.3f) {
            return fmt::format("coin {} at {} is outside the arena or inside a wall", i, Where(p));
        }
    }
    for (size_t i = 0; i < level_.puddles.size(); ++i) {
        const LevelPuddle& puddle = level_.puddles[i];
        // The puddle's own radius is the margin, so the whole disc must lie within the interior.
        if (!InsideInterior(puddle.position, puddle.radius)) {
            return fmt::format("puddle {} at {} does not fit inside the arena", i, Where(puddle.position));
        }
    }
    // Hiding points come first and coins after them, so one index tells both apart: with 5 hiding
    // points, target 7 is coin 2.
    std::vector<Vec2> targets = hiding;
    for (const LevelCoin& coin : level_.coins)
        targets.push_back(coin.position);
    size_t unreached = 0;
    if (!WalkableFrom(level_.spawn, targets, unreached)) {
        if (unreached < hiding.size()) {
            return fmt::format("hiding point {} at {} cannot be reached from the spawn ring", unreached,
                               Where(targets[unreached]));
        }
        return fmt::format("coin {} at {} cannot be reached from the spawn ring", unreached - hiding.size(),
                           Where(targets[unreached]));
    }
    return {};
}

// Blocks the grid cells too close to a solid, spreads from the start through the open ones, then
// looks for a reached cell near each target. `firstUnreached` is written only when the result is
// false.
bool LevelLayout::WalkableFrom(Vec2 start, const std::vector<Vec2>& targets, size_t& firstUnreached) const {
    const Vec2 origin = -level_.size * 0.5f;
    // One more than the number of steps, since cells sit on both edges: 16 / 0.25 is 64 steps and
    // 65 cells.
    const int nx = static_cast<int>(std::floor(level_.size.x / kWalkCell)) + 1;
    const int nz = static_cast<int>(std::floor(level_.size.y / kWalkCell)) + 1;
    auto cellCentre = [&](int ix, int iz) {
        return origin + Vec2(static_cast<float>(ix), static_cast<float>(iz)) * kWalkCell;
    };
    // 0 unknown, 1 blocked, 2 reached.
    std::vector<std::uint8_t> state(static_cast<size_t>(nx * nz), 0);
    auto index = [&](int ix, int iz) { return static_cast<size_t>(iz * nx + ix); };
    // Clamping keeps indices valid for solids that lie partly or wholly beyond the grid, as the
    // outer walls do.
    auto clampIndex = [](float v, int n) { return std::clamp(static_cast<int>(std::lround(v)), 0, n - 1); };
    // Each solid blocks the cells near it: only the cells round its outline are tested against it.
    for (const Footprint& f : footprints_) {
        // Half the upright rectangle around the turned box, widened by the clearance. Half sizes
        // (1, 2) at yaw 90 give (2, 1) before widening.
        const Vec2 reach = glm::abs(f.axisX) * f.half.x + glm::abs(f.axisZ) * f.half.y + Vec2(kWalkClearance);
        // The extra half cell widens the range so that rounding cannot cut off a cell within
        // reach; the distance test below decides for each cell.
        const int x0 = clampIndex((f.center.x - reach.x - origin.x) / kWalkCell - 0.5f, nx);
        const int x1 = clampIndex((f.center.x + reach.x - origin.x) / kWalkCell + 0.5f, nx);
        const int z0 = clampIndex((f.center.y - reach.y - origin.y) / kWalkCell - 0.5f, nz);
        const int z1 = clampIndex((f.center.y + reach.y - origin.y) / kWalkCell + 0.5f, nz);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 d = cellCentre(x, z) - f.center;
                const Vec2 local{glm::dot(d, f.axisX), glm::dot(d, f.axisZ)};
                // The same distance as in ClearanceFrom, but held against the wider 0.65 of the
                // walk test.
                if (glm::length(glm::max(glm::abs(local) - f.half, Vec2(0.0f))) < kWalkClearance) {
                    state[index(x, z)] = 1;
                }
            }
        }
    }
    auto open = [&](int ix, int iz) {
        return state[index(ix, iz)] != 1 && InsideInterior(cellCentre(ix, iz), kWalkClearance);
    };
    const int sx = clampIndex((start.x - origin.x) / kWalkCell, nx);
    const int sz = clampIndex((start.y - origin.y) / kWalkCell, nz);
    std::deque<std::pair<int, int>> queue;
    // If the start cell is closed the queue stays empty, no cell is reached and the first target
    // is reported.
    if (open(sx, sz)) {
        state[index(sx, sz)] = 2;
        queue.emplace_back(sx, sz);
    }
    while (!queue.empty()) {
        auto [x, z] = queue.front();
        queue.pop_front();
        const int dx[4] = {1, -1, 0, 0};
        const int dz[4] = {0, 0, 1, -1};
        // Only straight neighbours are tried, so the walk cannot slip diagonally between two
        // blocked cells that touch at a corner.
        for (int k = 0; k < 4; ++k) {
            const int ax = x + dx[k];
            const int az = z + dz[k];
            // The bounds come first, as the state may be read only for cells on the grid.
            if (ax < 0 || az < 0 || ax >= nx || az >= nz || state[index(ax, az)] != 0) continue;
            if (!open(ax, az)) {
                state[index(ax, az)] = 1;
                continue;
            }
            // Marked when queued rather than when taken out, so a cell enters the queue at most
            // once.
            state[index(ax, az)] = 2;
            queue.emplace_back(ax, az);
        }
    }
    // A point counts as reached when a walked cell lies within a body's reach of it.
    const float reach = kCharacterRadius + kWalkCell;
    // The reach of 0.75 is three cells, so at most 7 by 7 cells around a target are looked at.
    const int window = static_cast<int>(std::ceil(reach / kWalkCell));
    for (size_t t = 0; t < targets.size(); ++t) {
        const int cx = clampIndex((targets[t].x - origin.x) / kWalkCell, nx);
        const int cz = clampIndex((targets[t].y - origin.y) / kWalkCell, nz);
        bool reached = false;
        for (int z = std::max(0, cz - window); z <= std::min(nz - 1, cz + window) && !reached; ++z) {
            for (int x = std::max(0, cx - window); x <= std::min(nx - 1, cx + window) && !reached; ++x) {
                // The target's own cell may be blocked: a coin 0.3 from a wall lies inside the
                // 0.65 margin but is still reached from a walked cell close by.
                reached = state[index(x, z)] == 2 && glm::length(cellCentre(x, z) - targets[t]) <= reach;
            }
        }
        if (!reached) {
            firstUnreached = t;
            return false;
        }
    }
    return true;
}

}  // namespace peekaboo
