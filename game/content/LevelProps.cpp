/*
 * Furnishes a level from its name and turns the result into one mesh. Place() finds the theme,
 * seeds a generator from the name and walks the recipes in order; for each it takes shuffled spots
 * from Candidates(), drops those KeepsClear() refuses and tries blocking props in a LevelLayout
 * that must still pass its check. The accepted list is the only thing passed on: BuildMesh() draws
 * each entry through Build() and PropShapes. Accepted props limit the ones after them, so the
 * order of recipes decides who gets the room.
 */
#include "game/content/LevelProps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "game/content/LevelLayout.h"
#include "game/content/MeshBuilder.h"

namespace peekaboo {

namespace {

// Selects the rule by which Candidates() proposes spots. OnWall props hang on the outer wall and
// skip the clearance tests; the other three stand on the floor and must pass them.
enum class Where { Corner, Wall, Interior, OnWall };

struct Recipe {
    const char* kind;
    // Width across the prop's front, then depth from back to front, before any yaw.
    Vec2 footprint;
    float height;
    bool blocking;
    Where where;
    // An upper limit, not a promise: Place() puts down fewer when the suitable spots run out. A
    // Corner recipe has only four spots to offer.
    int count;
};

struct Theme {
    std::string_view level;
    std::vector<Recipe> recipes;
};

// The one table of all themes, keyed by the exact level name. Place() calls this several times and
// compares iterators from different calls, which works because each call returns the same static
// vector.
const std::vector<Theme>& Themes() {
    using W = Where;
    // Recipes are placed from top to bottom, so large pieces that are hard to fit belong early:
    // the Backyard shed gets its corner before any bush can take it. Each kind needs a branch in
    // Build(), or it is drawn as a plain box.
    static const std::vector<Theme> themes{
        {"Backyard",
         {{"shed", {3.0f, 2.4f}, 2.8f, true, W::Corner, 1},
          {"bush", {1.3f, 1.3f}, 1.2f, true, W::Interior, 4},
          {"bush", {1.2f, 1.2f}, 1.1f, true, W::Wall, 3},
          {"flowerbed", {2.2f, 0.8f}, 0.25f, false, W::Wall, 3},
          {"planks", {3.0f, 0.06f}, 1.5f, false, W::OnWall, 14}}},
        {"Next Door",
         {{"bench", {1.8f, 0.6f}, 0.9f, true, W::Wall, 2},
          {"bin", {0.7f, 0.7f}, 1.1f, true, W::Wall, 3},
          {"bush", {1.2f, 1.2f}, 1.1f, true, W::Interior, 3},
          {"flowerbed", {2.0f, 0.8f}, 0.25f, false, W::Wall, 2},
          {"planks", {3.0f, 0.06f}, 1.5f, false, W::OnWall, 12}}},
        {"Hedge Garden",
         {{"hedge", {2.6f, 0.9f}, 1.5f, true, W::Interior, 5},
          {"flowerbed", {2.0f, 1.2f}, 0.25f, false, W::Interior, 4},
          {"flowerbed", {2.2f, 0.8f}, 0.25f, false, W::Wall, 4},
          {"bush", {1.2f, 1.2f}, 1.2f, true, W::Corner, 4}}},
        {"Corridor House",
         {{"sofa", {2.0f, 0.9f}, 0.9f, true, W::Wall, 2},
          {"table", {1.2f, 1.2f}, 0.75f, true, W::Interior, 2},
          {"plant", {0.6f, 0.6f}, 1.3f, true, W::Corner, 4},
          {"rug", {3.0f, 2.0f}, 0.03f, false, W::Interior, 2},
          {"picture", {1.2f, 0.06f}, 0.9f, false, W::OnWall, 6}}},
        {"Warehouse",
         {{"shelf", {2.6f, 0.8f}, 2.4f, true, W::Wall, 5},
          {"pallet", {1.3f, 1.3f}, 0.2f, false, W::Interior, 4},
          {"barrel", {0.8f, 0.8f}, 1.1f, true, W::Interior, 5},
          {"crate", {1.0f, 1.0f}, 1.0f, true, W::Interior, 4}}},
        {"Lodge",
         {{"sofa", {2.0f, 0.9f}, 0.9f, true, W::Wall, 2},
          {"table", {1.2f, 1.2f}, 0.75f, true, W::Interior, 2},
          {"rug", {3.0f, 2.0f}, 0.03f, false, W::Interior, 2},
          {"barrel", {0.8f, 0.8f}, 1.1f, true, W::Corner, 3},
          {"picture", {1.2f, 0.06f}, 0.9f, false, W::OnWall, 6}}},
        {"Crossroads",
         {{"bin", {0.7f, 0.7f}, 1.1f, true, W::Wall, 4},
          {"bench", {1.8f, 0.6f}, 0.9f, true, W::Wall, 3},
          {"cone", {0.5f, 0.5f}, 0.7f, false, W::Interior, 6},
          {"bush", {1.2f, 1.2f}, 1.2f, true, W::Corner, 4}}},
        {"Office",
         {{"desk", {1.6f, 0.8f}, 0.78f, true, W::Interior, 5},
          {"chair", {0.55f, 0.55f}, 1.0f, false, W::Interior, 5},
          {"plant", {0.6f, 0.6f}, 1.3f, true, W::Corner, 4},
          {"cabinet", {1.0f, 0.5f}, 1.5f, true, W::Wall, 4}}},
        {"School",
         {{"desk", {1.2f, 0.7f}, 0.75f, true, W::Interior, 8},
          {"locker", {2.0f, 0.5f}, 2.0f, true, W::Wall, 5},
          {"board", {3.0f, 0.06f}, 1.2f, false, W::OnWall, 2},
          {"chair", {0.55f, 0.55f}, 1.0f, false, W::Interior, 4}}},
        {"Museum",
         {{"plinth", {1.0f, 1.0f}, 1.0f, true, W::Interior, 6},
          {"banner", {1.0f, 0.06f}, 1.6f, false, W::OnWall, 8},
          {"plant", {0.6f, 0.6f}, 1.3f, true, W::Corner, 4}}},
        {"Mansion",
         {{"sofa", {2.0f, 0.9f}, 0.9f, true, W::Wall, 4},
          {"table", {1.2f, 1.2f}, 0.75f, true, W::Interior, 3},
          {"rug", {3.2f, 2.2f}, 0.03f, false, W::Interior, 3},
          {"plant", {0.6f, 0.6f}, 1.3f, true, W::Corner, 4},
          {"picture", {1.2f, 0.06f}, 0.9f, false, W::OnWall, 10}}},
        {"Castle",
         {{"barrel", {0.8f, 0.8f}, 1.1f, true, W::Interior, 6},
          {"crate", {1.0f, 1.0f}, 1.0f, true, W::Interior, 4},
          {"barrel", {0.8f, 0.8f}, 1.1f, true, W::Wall, 6},
          {"crate", {1.1f, 1.1f}, 1.1f, true, W::Corner, 4},
          {"banner", {1.0f, 0.06f}, 1.6f, false, W::OnWall, 8},
          {"torch", {0.3f, 0.06f}, 0.6f, false, W::OnWall, 10}}},
    };
    return themes;
}

// A stable seed from the level's name, the same on every platform.
std::uint32_t Seed(std::string_view name) {
    // FNV-1a over the bytes. std::hash would not do, as its values may differ between standard
    // libraries. The multiplication wraps around, which is well defined for unsigned numbers.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Through an unsigned byte, so that a character above 127 gives the same seed whether char
        // is signed or not.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// The prop's own x axis on the plan, whose second coordinate is world z; AxisZ() gives its front.
// At yaw 90 they are (0, -1) and (1, 0), so a prop by the west wall looks east into the arena.
Vec2 AxisX(float yaw) {
    const float r = yaw * math::kDeg2Rad;
    return {std::cos(r), -std::sin(r)};
}
Vec2 AxisZ(float yaw) {
    const float r = yaw * math::kDeg2Rad;
    return {std::sin(r), std::cos(r)};
}

// Distance from a plan point to the turned rectangle, 0 inside it. The point is moved into the
// prop's own axes, where the rectangle is upright. For a 2 by 1 footprint and a point 2 along x,
// (2, 0) - (1, 0.5) = (1, -0.5), the negative part is cut to 0 and the distance is 1.
float DistanceToFootprint(const LevelProp& prop, Vec2 p) {
    const Vec2 d = p - prop.at;
    const Vec2 local{glm::dot(d, AxisX(prop.yaw)), glm::dot(d, AxisZ(prop.yaw))};
    return glm::length(glm::max(glm::abs(local) - prop.footprint * 0.5f, Vec2(0.0f)));
}

// Points over the footprint, a quarter unit apart, corners included.
std::vector<Vec2> Samples(const LevelProp& prop) {
    std::vector<Vec2> out;
    // Rounded up, so the spacing is at most 0.25: a side of 2.6 gives 11 steps and 12 points. At
    // least one step keeps the divisions below from dividing by zero for a side of length 0.
    const int nx = std::max(1, static_cast<int>(std::ceil(prop.footprint.x / 0.25f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(prop.footprint.y / 0.25f)));
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= nz; ++j) {
            const Vec2 local{(static_cast<float>(i) / static_cast<float>(nx) - 0.5f) * prop.footprint.x,
                             (static_cast<float>(j) / static_cast<float>(nz) - 0.5f) * prop.footprint.y};
            out.push_back(prop.at + AxisX(prop.yaw) * local.x + AxisZ(prop.yaw) * local.y);
        }
    }
    return out;
}

// Where a prop of the recipe could go, in a shuffled order. Props by a wall face into the arena.
std::vector<LevelProp> Candidates(const Recipe& r, const LevelFile& level, std::mt19937& rng) {
    std::vector<LevelProp> out;
    const Vec2 half = level.size * 0.5f;
    // Leaves onWallAt at 0, which marks a floor prop; Place() sets it later for hung ones.
    auto make = [&](Vec2 at, float yaw) {
        LevelProp p;
        p.kind = r.kind;
        p.at = at;
        p.footprint = r.footprint;
        p.yaw = yaw;
        p.height = r.height;
        p.blocking = r.blocking;
        out.push_back(p);
    };
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // One spot per corner, 0.1 in from both sides. The props stay unturned, so the footprint's x
    // and y can be used directly as extents along the plan's axes.
    if (r.where == Where::Corner) {
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                make({sx * (half.x - r.footprint.x * 0.5f - 0.1f),
                      sz * (half.y - r.footprint.y * 0.5f - 0.1f)},
                     0.0f);
    } else if (r.where == Where::Wall || r.where == Where::OnWall) {
        // Distance from the wall to the prop's centre. A hung prop has its back exactly on the
        // wall; a standing one keeps a gap of 0.08.
        const float inset = r.where == Where::OnWall ? r.footprint.y * 0.5f : r.footprint.y * 0.5f + 0.08f;
        // Distance between neighbouring centres. Standing props get 1.0 between their edges, more
        // than the 0.45 KeepsClear() asks for, so neighbours on one wall do not rule each other
        // out. Hung props get 0.4, and this spacing is what keeps pieces of one recipe from
        // overlapping, as nothing tests them later.
        const float step = r.where == Where::OnWall ? r.footprint.x + 0.4f : r.footprint.x + 1.0f;
        // North, south, east, west; yaw turns the prop's front (+Z) away from the wall.
        const std::array<std::pair<Vec2, float>, 4> walls{
            {{{0.0f, 1.0f}, 180.0f}, {{0.0f, -1.0f}, 0.0f}, {{1.0f, 0.0f}, -90.0f}, {{-1.0f, 0.0f}, 90.0f}}};
        for (const auto& [side, yaw] : walls) {
            // The east and west walls run along the plan's second axis, so their length is size.y
            // while their distance from the centre is half.x.
            const float length = side.x != 0.0f ? level.size.y : level.size.x;
            const Vec2 along{std::abs(side.y), std::abs(side.x)};
            const float reach = (side.x != 0.0f ? half.x : half.y) - inset;
            // Keeps the prop's edge 0.3 from both ends of the wall. For a wall of 10 and a
            // standing prop 2 wide, t takes -3.7, -0.7 and 2.3. A wall too short for the prop
            // yields no spot.
            for (float t = -length * 0.5f + r.footprint.x * 0.5f + 0.3f;
                 t <= length * 0.5f - r.footprint.x * 0.5f - 0.3f; t += step) {
                make(side * reach + along * t, yaw);
            }
        }
    } else {
        // A grid of 2.6, starting 1.5 from the edges, with each spot shifted by up to 0.5 either
        // way so that the rows do not show. About half the props stay at yaw 0; the others are
        // turned by 75 to 105 degrees.
        for (float x = -half.x + 1.5f; x <= half.x - 1.5f; x += 2.6f)
            for (float z = -half.y + 1.5f; z <= half.y - 1.5f; z += 2.6f)
                make({x + (unit(rng) - 0.5f) * 1.0f, z + (unit(rng) - 0.5f) * 1.0f},
                     unit(rng) < 0.5f ? 0.0f : 90.0f + (unit(rng) - 0.5f) * 30.0f);
    }
    // Place() takes the first spots that fit. Without the shuffle they would gather along the
    // first wall or at one end of the grid.
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Whether a floor prop may stand where it is, given the plan and the props accepted so far. It
// changes nothing, and the first broken rule ends it. It does not tell whether the level can still
// be played with the prop in it; for blocking props Place() asks the layout about that afterwards.
bool KeepsClear(const LevelProp& prop, const LevelFile& level, const LevelLayout& layout,
                const std::vector<LevelProp>& placed) {
    // The points stand in for the whole rectangle. They are at most 0.25 apart, less than the gap
    // of 0.45 asked for below, so even a small neighbour cannot slip in between them.
    const std::vector<Vec2> samples = Samples(prop);
    for (const Vec2& p : samples) {
        if (!layout.InsideInterior(p, 0.02f) || layout.InnerClearance(p) < 0.45f) return false;
    }
    for (const LevelProp& other : placed) {
        // Hung props take no floor space, so a crate may stand under a banner. Flat props such as
        // rugs do count: nothing is placed on top of them.
        if (other.onWallAt > 0.0f) continue;
        for (const Vec2& p : samples)
            if (DistanceToFootprint(other, p) < 0.45f) return false;
    }
    // Room for a character's radius beside the prop, with a wider margin for props that stop it
    // than for those it can walk through.
    const float body = LevelLayout::kCharacterRadius + (prop.blocking ? 0.45f : 0.15f);
    // An open ring round the spawn: the characters start in the clear and scatter freely.
    if (DistanceToFootprint(prop, level.spawn) < LevelLayout::kSpawnRingRadius + body + 1.5f) return false;
    // Hiding points and coins are places a character must reach, so its whole body has to fit
    // there, not only its centre.
    for (const Vec2& h : level.hidingPoints)
        if (DistanceToFootprint(prop, h) < body) return false;
    for (const LevelCoin& c : level.coins)
        if (DistanceToFootprint(prop, c.position) < body) return false;
    // Measured from the puddle's centre: a puddle of radius 1 needs the prop 1.2 away, so no paint
    // is covered.
    for (const LevelPuddle& puddle : level.puddles)
        if (DistanceToFootprint(prop, puddle.position) < puddle.radius + 0.2f) return false;
    // The leaf sweeps a circle round its hinge, so the whole circle is kept free, whichever way
    // the door opens. A door 1.2 wide needs 2.0.
    for (const LevelDoor& door : level.doors)
        if (DistanceToFootprint(prop, door.hinge) < door.width + 0.8f) return false;
    return true;
}

}  // namespace

std::vector<LevelProp> LevelProps::Place(const LevelFile& level) {
    std::vector<LevelProp> placed;
    const auto theme =
        std::find_if(Themes().begin(), Themes().end(), [&](const Theme& t) { return t.level == level.name; });
    if (theme == Themes().end()) return placed;
    // A working copy of the plan. Each accepted blocking prop stays in it, so the next one is
    // checked together with all those before it: two props that are harmless alone may close a
    // passage between them.
    LevelLayout layout(level, false);
    // A level that fails its check as it stands gets no blocking props to blame.
    const bool sound = layout.Check().empty();
    // One generator serves all recipes of the level. Adding, removing or resizing a recipe changes
    // how many numbers are drawn and so moves the props of the recipes after it.
    std::mt19937 rng(Seed(level.name));
    for (const Recipe& recipe : theme->recipes) {
        int left = recipe.count;
        for (LevelProp& prop : Candidates(recipe, level, rng)) {
            if (left == 0) break;
            // Hung props are taken as they come, without clearance tests and without a solid in
            // the layout, so an OnWall recipe has to be non-blocking, as all those in the table
            // are.
            if (recipe.where == Where::OnWall) {
                // Height of the prop's centre: its lower edge 1.0 above the floor, or lower where
                // the wall is too low, leaving 0.2 above it. A picture 0.9 high hangs at 1.45, but
                // on a wall of 2.0 at 2.0 - 0.45 - 0.2 = 1.35.
                prop.onWallAt =
                    std::min(level.wallHeight - prop.height * 0.5f - 0.2f, 1.0f + prop.height * 0.5f);
                // Planks are a fence and start at the floor: 1.5 high, their centre is at 0.75.
                if (recipe.kind == std::string_view("planks")) prop.onWallAt = prop.height * 0.5f;
                placed.push_back(prop);
                --left;
                continue;
            }
            // The plain distance tests come first, so the layout is checked again only for spots
            // that pass them.
            if (!KeepsClear(prop, level, layout, placed)) continue;
            if (prop.blocking) {
                // The level's own plan already fails, so no added solid could pass; decoration is
                // still placed.
                if (!sound) continue;
                layout.AddSolid({LevelBoxKind::Prop,
                                 {prop.at.x, prop.height * 0.5f, prop.at.y},
                                 {prop.footprint.x, prop.height, prop.footprint.y},
                                 prop.yaw});
                if (!layout.Check().empty()) {
                    // The refused solid must go again, or it would make the check fail for every
                    // later prop and the layout would no longer match the list.
                    layout.RemoveLastSolid();
                    continue;
                }
            }
            placed.push_back(prop);
            --left;
        }
    }
    return placed;
}

namespace {

Color Rgb(unsigned v) {
    return Color{static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                 static_cast<float>(v & 0xff) / 255.0f, 1.0f};
}

// Shapes in the prop's own frame: x across, y up from the floor (or from the hanging point), z
// out of the wall or forward.
class PropShapes {
  public:
    // For a floor prop the origin is on the floor, so shapes grow upwards from y = 0. For a hung
    // prop it is the middle of the piece, so shapes extend both up and down from y = 0.
    PropShapes(MeshBuilder& mesh, const LevelProp& prop) : mesh_(mesh) {
        rotation_ = math::YawRotation(prop.yaw);
        origin_ = Vec3{prop.at.x, prop.onWallAt, prop.at.y};
    }
    // The roll tilts the box about its own centre in the prop's frame, before the yaw turns it
    // with the prop. The centre itself is not rolled, so callers place it where the tilted box
    // should end up.
    void Box(Vec3 c, Vec3 size, Color color, float roll = 0.0f) {
        const Quat r = rotation_ * glm::angleAxis(roll * math::kDeg2Rad, Vec3{0, 0, 1});
        mesh_.AddBox(origin_ + rotation_ * c, size, color, r);
    }
    // Stands on its base point, unlike Box() and Ball(), which take a centre. The radius runs from
    // r0 at the bottom to r1 at the top.
    void Cylinder(Vec3 base, float r0, float r1, float h, Color color, int sides = 10) {
        mesh_.AddFrustum(origin_ + rotation_ * base, r0, r1, h, sides, color, rotation_);
    }
    void Ball(Vec3 c, Vec3 radii, Color color) {
        mesh_.AddSphere(origin_ + rotation_ * c, radii, 8, 5, color, rotation_);
    }

  private:
    // Held by reference: the shapes go straight into the caller's builder, which must outlive this
    // object.
    MeshBuilder& mesh_;
    Quat rotation_;
    Vec3 origin_;
};

// Each leg's centre is one leg thickness in from the edges. For a top 1.2 wide and legs of 0.08 it
// is at 0.52, so the leg ends at 0.56, a little inside the edge at 0.6.
void Legs(PropShapes& s, Vec2 f, float h, float t, Color c) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            s.Box({sx * (f.x * 0.5f - t), h * 0.5f, sz * (f.y * 0.5f - t)}, {t, h, t}, c);
}

// Draws one prop, choosing the shapes by its kind. Backs lie towards -z and fronts towards +z,
// which is what makes the yaw from Candidates() turn furniture away from the wall. Some parts
// reach slightly past the footprint or the height; that affects the picture only, as the solid is
// made from the recipe's numbers in Place().
void Build(MeshBuilder& mesh, const LevelProp& p) {
    PropShapes s(mesh, p);
    const Vec2 f = p.footprint;
    const float h = p.height;
    const std::string_view k = p.kind;
    const Color wood = Rgb(0xB07A48), darkWood = Rgb(0x7A4E2C), leaf = Rgb(0x4FA64A),
                leafLight = Rgb(0x6CC45E);
    if (k == "shed") {
        const float wall = h * 0.72f;
        s.Box({0, wall * 0.5f, 0}, {f.x, wall, f.y}, Rgb(0xC98B52));
        s.Box({0, 0.95f, f.y * 0.5f + 0.01f}, {0.9f, 1.9f, 0.04f}, darkWood);
        const float slope = 28.0f;
        const float w = f.x * 0.56f;
        // The two slabs meet at the ridge. For a width of 3.0 each is 1.68 long and, tilted by 28
        // degrees, covers 0.74 to either side of its centre at 0.75, so it runs from about the
        // middle to the wall's face. Changing the slope or the width factor alone opens a gap or
        // makes them cross.
        s.Box({-f.x * 0.25f, wall + 0.32f, 0}, {w, 0.1f, f.y + 0.3f}, Rgb(0xB84A3A), slope);
        s.Box({f.x * 0.25f, wall + 0.32f, 0}, {w, 0.1f, f.y + 0.3f}, Rgb(0xB84A3A), -slope);
    } else if (k == "bush") {
        // The lower ball is sunk a little into the floor, so the bush does not seem to balance on
        // a point; the upper one reaches exactly h.
        s.Ball({0, h * 0.45f, 0}, {f.x * 0.5f, h * 0.5f, f.y * 0.5f}, leaf);
        s.Ball({f.x * 0.2f, h * 0.7f, -f.y * 0.1f}, {f.x * 0.3f, h * 0.3f, f.y * 0.3f}, leafLight);
    } else if (k == "hedge") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0x3E8E3C));
        s.Box({0, h + 0.04f, 0}, {f.x - 0.1f, 0.08f, f.y - 0.1f}, leafLight);
    } else if (k == "flowerbed") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0x8A5A3A));
        const std::array<Color, 4> flowers{Rgb(0xFF6F91), Rgb(0xFFD54F), Rgb(0xFFFFFF), Rgb(0xBA68C8)};
        int n = 0;
        // The counter alternates the row and cycles through the colours. A bed 2.2 long gets five
        // flowers, from -0.85 to 0.75, the fifth in the first colour again.
        for (float x = -f.x * 0.5f + 0.25f; x < f.x * 0.5f - 0.1f; x += 0.4f, ++n)
            s.Ball({x, h + 0.1f, (n % 2 ? 0.15f : -0.15f) * f.y}, Vec3{0.14f}, flowers[n % 4]);
    } else if (k == "planks") {
        // Boards of 0.26 every 0.32 leave gaps of 0.06. Adding 10 keeps the number positive before
        // it is cut to an integer; otherwise the boards on either side of zero could get the same
        // index and the same colour.
        for (float x = -f.x * 0.5f + 0.15f; x < f.x * 0.5f; x += 0.32f)
            s.Box({x, 0, 0}, {0.26f, h, f.y},
                  (static_cast<int>((x + 10.0f) / 0.32f) % 2) ? wood : Rgb(0xA56F40));
        s.Box({0, h * 0.3f, f.y}, {f.x, 0.12f, f.y}, darkWood);
    } else if (k == "bench") {
        s.Box({0, 0.45f, 0}, {f.x, 0.08f, f.y}, wood);
        s.Box({0, 0.75f, -f.y * 0.45f}, {f.x, 0.35f, 0.06f}, wood);
        Legs(s, f, 0.45f, 0.08f, Rgb(0x455A64));
    } else if (k == "bin") {
        s.Cylinder({0, 0, 0}, f.x * 0.45f, f.x * 0.5f, h * 0.9f, Rgb(0x43A047));
        s.Cylinder({0, h * 0.9f, 0}, f.x * 0.52f, f.x * 0.45f, h * 0.1f, Rgb(0x2E7D32));
    } else if (k == "sofa") {
        const Color cloth = Rgb(0x5C6BC0);
        // The heights here are fixed numbers that suit a sofa 0.9 high, and the same holds for the
        // bench, chair, plant and rug. Another height in the recipe changes the prop's data but
        // not its drawing.
        s.Box({0, 0.22f, 0}, {f.x, 0.44f, f.y}, cloth);
        s.Box({0, 0.62f, -f.y * 0.38f}, {f.x, 0.55f, f.y * 0.24f}, Rgb(0x4E5BA6));
        s.Box({-f.x * 0.45f, 0.55f, 0.05f}, {f.x * 0.1f, 0.3f, f.y * 0.9f}, Rgb(0x4E5BA6));
        s.Box({f.x * 0.45f, 0.55f, 0.05f}, {f.x * 0.1f, 0.3f, f.y * 0.9f}, Rgb(0x4E5BA6));
        s.Box({0, 0.48f, 0.05f}, {f.x * 0.78f, 0.1f, f.y * 0.6f}, Rgb(0x7986CB));
    } else if (k == "table" || k == "desk") {
        // The top ends exactly at h, and the legs stop at its underside, h - 0.08.
        s.Box({0, h - 0.04f, 0}, {f.x, 0.08f, f.y}, k == "desk" ? Rgb(0xD7B98E) : wood);
        Legs(s, f, h - 0.08f, 0.08f, darkWood);
        if (k == "desk") s.Box({f.x * 0.2f, h + 0.12f, 0}, {0.45f, 0.25f, 0.05f}, Rgb(0x37474F));
    } else if (k == "chair") {
        s.Box({0, 0.45f, 0}, {f.x, 0.06f, f.y}, Rgb(0xE57373));
        s.Box({0, 0.75f, -f.y * 0.45f}, {f.x, 0.55f, 0.05f}, Rgb(0xE57373));
        Legs(s, f, 0.42f, 0.05f, Rgb(0x546E7A));
    } else if (k == "plant") {
        s.Cylinder({0, 0, 0}, f.x * 0.32f, f.x * 0.42f, 0.45f, Rgb(0xD0764A));
        s.Ball({0, 0.8f, 0}, {f.x * 0.55f, 0.45f, f.y * 0.55f}, leaf);
        s.Ball({0.08f, 1.1f, 0.05f}, Vec3{0.22f}, leafLight);
    } else if (k == "rug") {
        // The layers end at 0.02, 0.035 and 0.045. Each lies above the one before, so the surfaces
        // do not flicker against each other.
        s.Box({0, 0.01f, 0}, {f.x, 0.02f, f.y}, Rgb(0xC0392B));
        s.Box({0, 0.025f, 0}, {f.x * 0.8f, 0.02f, f.y * 0.7f}, Rgb(0xF4D03F));
        s.Box({0, 0.035f, 0}, {f.x * 0.55f, 0.02f, f.y * 0.4f}, Rgb(0xC0392B));
    } else if (k == "picture") {
        s.Box({0, 0, 0}, {f.x, h, f.y}, Rgb(0xC9A227));
        // Each layer's face lies further out than the one behind it, at 0.5, 1.1 and 1.3 times the
        // depth, so the canvas and the ground on it are not hidden by the frame.
        s.Box({0, 0, f.y * 0.6f}, {f.x * 0.82f, h * 0.78f, f.y}, Rgb(0x64B5F6));
        s.Box({0, -h * 0.15f, f.y * 0.8f}, {f.x * 0.82f, h * 0.3f, f.y}, Rgb(0x81C784));
    } else if (k == "shelf") {
        const Color metal = Rgb(0x546E7A);
        Legs(s, f, h, 0.08f, metal);
        const std::array<Color, 3> goods{Rgb(0xD7A86E), Rgb(0x90A4AE), Rgb(0xE57373)};
        for (int level = 0; level < 3; ++level) {
            // Spreads the three boards evenly from 0.15 above the floor to 0.15 below the top:
            // 0.15, 1.2 and 2.25 for a height of 2.4. Only the lower two carry goods.
            const float y = 0.15f + static_cast<float>(level) * (h - 0.3f) / 2.0f;
            s.Box({0, y, 0}, {f.x, 0.06f, f.y}, Rgb(0xF0A030));
            if (level < 2) {
                s.Box({-f.x * 0.25f, y + 0.3f, 0}, {0.7f, 0.5f, f.y * 0.8f}, goods[level]);
                s.Box({f.x * 0.22f, y + 0.22f, 0}, {0.6f, 0.36f, f.y * 0.7f}, goods[(level + 1) % 3]);
            }
        }
    } else if (k == "pallet") {
        // Five slats, from -0.4 to 0.4 of the width. The limit of 0.41 leaves room for rounding,
        // which could otherwise drop the last one.
        for (float x = -f.x * 0.4f; x <= f.x * 0.41f; x += f.x * 0.2f)
            s.Box({x, h * 0.8f, 0}, {f.x * 0.14f, h * 0.3f, f.y}, Rgb(0xC8A06A));
        for (float z : {-f.y * 0.4f, 0.0f, f.y * 0.4f})
            s.Box({0, h * 0.3f, z}, {f.x, h * 0.5f, 0.12f}, Rgb(0xA67C4A));
    } else if (k == "barrel") {
        // Two halves joined at their widest give the belly. The hoops need a radius just above the
        // wall's at their height: at 0.2 h the wall is at about 0.45 of the width and the hoop at
        // 0.47.
        s.Cylinder({0, 0, 0}, f.x * 0.42f, f.x * 0.5f, h * 0.5f, Rgb(0x9C6B3C));
        s.Cylinder({0, h * 0.5f, 0}, f.x * 0.5f, f.x * 0.42f, h * 0.5f, Rgb(0x9C6B3C));
        s.Cylinder({0, h * 0.2f, 0}, f.x * 0.47f, f.x * 0.48f, 0.07f, Rgb(0x455A64));
        s.Cylinder({0, h * 0.75f, 0}, f.x * 0.48f, f.x * 0.46f, 0.07f, Rgb(0x455A64));
    } else if (k == "crate") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0xC8955A));
        s.Box({0, h * 0.5f, 0}, {f.x + 0.03f, h * 0.16f, f.y + 0.03f}, Rgb(0x8D6236));
    } else if (k == "cone") {
        s.Box({0, 0.03f, 0}, {f.x, 0.06f, f.y}, Rgb(0xEF6C00));
        s.Cylinder({0, 0.06f, 0}, f.x * 0.35f, 0.04f, h, Rgb(0xFF7043));
        s.Cylinder({0, h * 0.45f, 0}, f.x * 0.22f, f.x * 0.18f, 0.12f, Rgb(0xFFFFFF));
    } else if (k == "cabinet") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0x90A4AE));
        for (int i = 0; i < 3; ++i)
            s.Box({0, h * (0.2f + 0.3f * static_cast<float>(i)), f.y * 0.5f}, {f.x * 0.85f, 0.03f, 0.03f},
                  Rgb(0x546E7A));
    } else if (k == "locker") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0x1E88E5));
        // A width of 2.0 gets dividers at -0.5, 0 and 0.5, which makes four doors; the second loop
        // puts a slot in the middle of each. The 0.05 in the limit keeps rounding from adding a
        // divider on the outer edge.
        for (float x = -f.x * 0.5f + f.x / 4.0f; x < f.x * 0.5f - 0.05f; x += f.x / 4.0f)
            s.Box({x, h * 0.5f, f.y * 0.5f}, {0.03f, h * 0.96f, 0.03f}, Rgb(0x0D47A1));
        for (float x = -f.x * 0.5f + f.x / 8.0f; x < f.x * 0.5f; x += f.x / 4.0f)
            s.Box({x, h * 0.8f, f.y * 0.5f}, {0.2f, 0.05f, 0.02f}, Rgb(0x0D47A1));
    } else if (k == "board") {
        s.Box({0, 0, 0}, {f.x, h, f.y}, Rgb(0x8D6E63));
        s.Box({0, 0, f.y * 0.6f}, {f.x * 0.94f, h * 0.88f, f.y}, Rgb(0x2E7D5B));
    } else if (k == "plinth") {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, Rgb(0xF5F5F5));
        s.Box({0, h - 0.03f, 0}, {f.x + 0.1f, 0.06f, f.y + 0.1f}, Rgb(0xE0E0E0));
        const Color bronze = Rgb(0xC08A3E);
        // The figure stands on top of the plinth, up to 0.9 above h, and is not part of the solid,
        // which ends at h.
        s.Cylinder({0, h, 0}, 0.16f, 0.12f, 0.55f, bronze);
        s.Ball({0, h + 0.72f, 0}, Vec3{0.18f}, bronze);
    } else if (k == "banner") {
        s.Box({0, h * 0.5f - 0.05f, 0}, {f.x + 0.2f, 0.08f, f.y + 0.05f}, Rgb(0x5D4037));
        s.Box({0, 0, 0}, {f.x, h, f.y}, Rgb(0xC62828));
        s.Box({0, 0, f.y * 0.6f}, {f.x * 0.2f, h * 0.9f, f.y}, Rgb(0xFFD54F));
    } else if (k == "torch") {
        s.Box({0, 0, 0.1f}, {0.08f, h * 0.6f, 0.08f}, darkWood, 0.0f);
        s.Ball({0, h * 0.4f, 0.12f}, {0.12f, 0.18f, 0.12f}, Rgb(0xFFB300));
        s.Ball({0, h * 0.45f, 0.13f}, {0.06f, 0.1f, 0.06f}, Rgb(0xFFF59D));
    } else {
        s.Box({0, h * 0.5f, 0}, {f.x, h, f.y}, wood);
    }
}

}  // namespace

std::shared_ptr<Mesh> LevelProps::BuildMesh(const std::vector<LevelProp>& props) {
    // With nullptr the level template creates no object for props at all.
    if (props.empty()) return nullptr;
    MeshBuilder mesh;
    for (const LevelProp& prop : props)
        Build(mesh, prop);
    // The vertices are already in level coordinates, so the object that shows the mesh must stay
    // at the level's origin.
    return mesh.Build("Props");
}

}  // namespace peekaboo
