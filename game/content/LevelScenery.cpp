/*
 * Builds the view outside an arena's walls as one mesh: a slab of ground and two rectangular rings
 * of trees, houses, towers or blocks. BuildMesh looks the level's name up in kSettings for two
 * kinds of piece, walks each ring slot by slot and hands the pieces it keeps to Place, which picks
 * the function for the shape. Gaps, positions, sizes and shades come from Hash over the slot's
 * running number, so the same level gives the same mesh.
 */
#include "game/content/LevelScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "game/content/MeshBuilder.h"

namespace peekaboo {

namespace {

using Kind = LevelScenery::Kind;

// Ground beyond the walls on each side. The far ring stands 12 out and a piece may shift by 1
// more, which leaves 7 for its own half width; a wider ring needs a wider margin here.
constexpr float kGroundMargin = 20.0f;

// A level's theme, found by an exact match of the name, letter case included. The first kind fills
// the near ring and shares the far one with the second.
struct Setting {
    std::string_view level;
    Kind first;
    Kind second;
};

// Gardens have trees round them, houses their neighbours' roofs, the castle its towers.
constexpr std::array<Setting, 12> kSettings{{
    {"Backyard", Kind::Trees, Kind::Roofs},
    {"Next Door", Kind::Roofs, Kind::Trees},
    {"Hedge Garden", Kind::Trees, Kind::Pines},
    {"Corridor House", Kind::Roofs, Kind::Trees},
    {"Warehouse", Kind::Blocks, Kind::Roofs},
    {"Lodge", Kind::Pines, Kind::Trees},
    {"Crossroads", Kind::Roofs, Kind::Blocks},
    {"Office", Kind::Blocks, Kind::Trees},
    {"School", Kind::Trees, Kind::Roofs},
    {"Museum", Kind::Towers, Kind::Trees},
    {"Mansion", Kind::Trees, Kind::Pines},
    {"Castle", Kind::Towers, Kind::Pines},
}};

// Mixes a slot's number and a salt into a repeatable fraction from 0 to 1, both ends included,
// since the low 16 bits are divided by 65535. Each question about a piece has a salt of its own,
// so the answer to one does not settle another. Changing a constant rearranges the scenery of the
// levels.
float Hash(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// A factor above 1 brightens, and each channel stops at 1: 0.95 * 1.12 = 1.064 becomes 1.
Color Shade(const Color& c, float f) {
    return Color{std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), 1.0f};
}

void Tree(MeshBuilder& m, Vec3 at, float size, int i) {
    const Color trunk{0.45f, 0.3f, 0.2f, 1.0f};
    const Color leaves = Shade(Color{0.3f, 0.62f, 0.3f, 1.0f}, 0.85f + 0.3f * Hash(i, 1));
    m.AddFrustum(at, 0.35f * size, 0.25f * size, 2.2f * size, 6, trunk);
    // At size 1 the crown reaches from 1.5 to 4.9, so it swallows the top of the 2.2 high trunk.
    m.AddSphere(at + Vec3(0.0f, 3.2f * size, 0.0f), Vec3(1.9f, 1.7f, 1.9f) * size, 8, 5, leaves);
    m.AddSphere(at + Vec3(0.8f * size, 4.2f * size, 0.3f * size), Vec3(1.2f) * size, 7, 4,
                Shade(leaves, 1.12f));
}

void Pine(MeshBuilder& m, Vec3 at, float size, int i) {
    const Color trunk{0.4f, 0.27f, 0.18f, 1.0f};
    const Color needles = Shade(Color{0.18f, 0.45f, 0.3f, 1.0f}, 0.85f + 0.3f * Hash(i, 2));
    m.AddFrustum(at, 0.3f * size, 0.2f * size, 1.2f * size, 6, trunk);
    m.AddFrustum(at + Vec3(0.0f, 1.0f * size, 0.0f), 2.0f * size, 0.9f * size, 2.2f * size, 8, needles);
    // Starts at 2.8, below the lower tier's top at 3.2, and is wider there, which gives the
    // stepped outline.
    m.AddFrustum(at + Vec3(0.0f, 2.8f * size, 0.0f), 1.5f * size, 0.0f, 3.0f * size, 8, Shade(needles, 1.1f));
}

void House(MeshBuilder& m, Vec3 at, float size, float yaw, int i) {
    const std::array<Color, 4> walls{{{0.93f, 0.86f, 0.72f, 1.0f},
                                      {0.8f, 0.87f, 0.93f, 1.0f},
                                      {0.95f, 0.78f, 0.7f, 1.0f},
                                      {0.86f, 0.9f, 0.78f, 1.0f}}};
    const std::array<Color, 3> roofs{
        {{0.72f, 0.3f, 0.25f, 1.0f}, {0.35f, 0.38f, 0.5f, 1.0f}, {0.55f, 0.35f, 0.25f, 1.0f}}};
    const Quat r = math::YawRotation(yaw);
    const float w = 4.5f * size;
    const float h = 3.2f * size;
    m.AddBox(at + Vec3(0.0f, h * 0.5f, 0.0f), Vec3(w, h, w * 0.8f),
             walls[static_cast<size_t>(i) % walls.size()], r);
    // A four-sided roof turned to sit square on the walls.
    m.AddFrustum(at + Vec3(0.0f, h, 0.0f), w * 0.78f, 0.0f, 2.4f * size, 4,
                 roofs[static_cast<size_t>(i) % roofs.size()], r * math::YawRotation(45.0f));
    // A chimney on most.
    if (Hash(i, 3) > 0.3f)
        m.AddBox(at + r * Vec3(w * 0.25f, h + 1.6f * size, 0.0f), Vec3(0.5f, 1.6f, 0.5f) * size,
                 Color{0.6f, 0.35f, 0.3f, 1.0f}, r);
}

void Tower(MeshBuilder& m, Vec3 at, float size, int i) {
    const Color stone = Shade(Color{0.66f, 0.64f, 0.7f, 1.0f}, 0.9f + 0.2f * Hash(i, 4));
    const float h = (5.0f + 2.5f * Hash(i, 5)) * size;
    m.AddFrustum(at, 2.0f * size, 1.8f * size, h, 10, stone);
    m.AddFrustum(at + Vec3(0.0f, h, 0.0f), 2.3f * size, 2.3f * size, 0.6f * size, 10, Shade(stone, 1.08f));
    m.AddFrustum(at + Vec3(0.0f, h + 0.6f * size, 0.0f), 2.4f * size, 0.0f, 3.4f * size, 10,
                 Color{0.35f, 0.38f, 0.62f, 1.0f});
}

void Block(MeshBuilder& m, Vec3 at, float size, float yaw, int i) {
    const Color face = Shade(Color{0.62f, 0.7f, 0.8f, 1.0f}, 0.85f + 0.3f * Hash(i, 6));
    const float h = (4.5f + 4.0f * Hash(i, 7)) * size;
    const Quat r = math::YawRotation(yaw);
    m.AddBox(at + Vec3(0.0f, h * 0.5f, 0.0f), Vec3(5.0f, h, 5.0f) * size, face, r);
    // Rows of windows as darker bands.
    for (float y = 1.5f * size; y < h - 1.0f; y += 1.8f * size)
        m.AddBox(at + Vec3(0.0f, y, 0.0f), Vec3(5.05f * size, 0.7f * size, 5.05f * size), Shade(face, 0.7f),
                 r);
    m.AddBox(at + Vec3(0.0f, h + 0.2f * size, 0.0f), Vec3(5.3f, 0.4f, 5.3f) * size, Shade(face, 1.1f), r);
}

void Place(MeshBuilder& m, Kind kind, Vec3 at, float size, float yaw, int i) {
    switch (kind) {
        case Kind::Trees:
            Tree(m, at, size, i);
            break;
        case Kind::Pines:
            Pine(m, at, size, i);
            break;
        case Kind::Roofs:
            House(m, at, size, yaw, i);
            break;
        case Kind::Towers:
            Tower(m, at, size, i);
            break;
        case Kind::Blocks:
            Block(m, at, size, yaw, i);
            break;
    }
}

}  // namespace

Color LevelScenery::GroundFor(const LevelFile& level) {
    // Lawn round gardens and houses, paving round the town's blocks; never the floor's own colour,
    // so the arena stands out from what surrounds it.
    for (const Setting& s : kSettings) {
        if (s.level != level.name) continue;
        // Only the first kind counts here, so Crossroads, with blocks second, still gets a lawn.
        if (s.first == Kind::Blocks) return Color{0.62f, 0.62f, 0.6f, 1.0f};
        return Color{0.45f, 0.66f, 0.36f, 1.0f};
    }
    return Shade(level.floorColor, 0.82f);
}

std::shared_ptr<Mesh> LevelScenery::BuildMesh(const LevelFile& level) {
    MeshBuilder m;
    // The ground outside, just under the arena's floor, as far as the scenery stands: the sky
    // shows beyond it.
    const float groundX = level.size.x + 2.0f * (level.wallThickness + kGroundMargin);
    const float groundZ = level.size.y + 2.0f * (level.wallThickness + kGroundMargin);
    m.AddBox(Vec3(0.0f, -0.45f, 0.0f), Vec3(groundX, 0.3f, groundZ), GroundFor(level));

    // A level whose name has no entry keeps these two.
    Kind first = Kind::Trees;
    Kind second = Kind::Pines;
    for (const Setting& s : kSettings) {
        if (s.level == level.name) {
            first = s.first;
            second = s.second;
        }
    }
    // Two rings round the walls: the nearer of the level's first kind, gaps between them, and a
    // farther, looser one of both.
    const float halfX = level.size.x * 0.5f + level.wallThickness;
    const float halfZ = level.size.y * 0.5f + level.wallThickness;
    int index = 0;
    for (int ring = 0; ring < 2; ++ring) {
        const float margin = ring == 0 ? 5.0f : 12.0f;
        const float spacing = ring == 0 ? 6.5f : 9.0f;
        const float ax = halfX + margin;
        const float az = halfZ + margin;
        const float perimeter = 4.0f * (ax + az);
        const int count = static_cast<int>(perimeter / spacing);
        for (int k = 0; k < count; ++k) {
            // Counted before any skip and on through both rings, so a gap does not change the
            // pieces after it and the far ring does not replay the near one's numbers.
            ++index;
            if (Hash(index, 8) < 0.18f) continue;  // a gap now and then
            // Walk round the rectangle.
            float d = (static_cast<float>(k) + 0.5f * Hash(index, 9)) * perimeter / static_cast<float>(count);
            Vec3 at;
            float yaw = 0.0f;
            // d is the distance along the ring from its corner at (-ax, +az). A failed test has
            // already taken that side's length off d, so the next one measures from its own
            // corner; the order of the branches matters. With ax = 15.5 and az = 13.5, d = 40.9
            // passes the first side of 31, leaves 9.9 and lands at x = 15.5, z = 3.6.
            if (d < 2.0f * ax) {
                at = Vec3(-ax + d, 0.0f, az);
                yaw = 0.0f;
            } else if ((d -= 2.0f * ax) < 2.0f * az) {
                at = Vec3(ax, 0.0f, az - d);
                yaw = 90.0f;
            } else if ((d -= 2.0f * az) < 2.0f * ax) {
                at = Vec3(ax - d, 0.0f, -az);
                yaw = 180.0f;
            } else {
                d -= 2.0f * ax;
                at = Vec3(-ax, 0.0f, -az + d);
                yaw = 270.0f;
            }
            // Nothing on the side the start screen looks from: it would stand before the arena.
            if (yaw == 180.0f) continue;
            at.x += (Hash(index, 10) - 0.5f) * 2.0f;
            at.z += (Hash(index, 11) - 0.5f) * 2.0f;
            const Kind kind = ring == 0 || Hash(index, 12) < 0.5f ? first : second;
            // Near pieces come out at 0.7 to 1.05, far ones at 0.85 to 1.2. A near piece may stand
            // as close as 4 to the walls, and the widest, a block with its 5.3 roof slab, reaches
            // about 2.8 from its centre.
            const float size = 0.7f + 0.35f * Hash(index, 13) + (ring == 1 ? 0.15f : 0.0f);
            Place(m, kind, at, size, yaw, index);
        }
    }
    return m.Build("Scenery");
}

}  // namespace peekaboo
