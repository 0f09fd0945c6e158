#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/LevelLibrary.h"
#include "game/content/LevelPalette.h"

namespace peekaboo {
namespace {

// Every shipped level: each upright face of its walls stands out from its sky, and the sun shades
// the faces differently, so a wall reads as a solid and not as a cut-out of the sky.
TEST(LevelPaletteTest, ShippedWallsStandOutFromTheSkyAndTheirFacesDiffer) {
    const auto levels = LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder());
    ASSERT_FALSE(levels.empty());
    for (const LevelFile& level : levels) {
        const LevelLook look = LevelPalette::LookFor(level);
        const Color wall = LevelPalette::WallFor(look, level.wallColor);
        EXPECT_GE(LevelPalette::WallSkyContrast(look, wall), 3.0f) << level.name;
        float low = 1.0f;
        float high = 0.0f;
        for (const Vec3& n : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
            const float l = LevelPalette::Luminance(LevelPalette::LitFace(look, wall, n));
            low = std::min(low, l);
            high = std::max(high, l);
        }
        EXPECT_GE(high, low * 1.4f) << level.name << ": the sun leaves the wall faces one tone";
        EXPECT_GT(LevelPalette::Contrast(level.floorColor, look.sky) +
                      LevelPalette::Contrast(level.floorColor, wall),
                  2.5f)
            << level.name << ": the floor melts into the sky and walls";
    }
}

// A wall as light as the sky is darkened until its faces stand out; one that already does keeps
// its colour.
TEST(LevelPaletteTest, AWallTooCloseToTheSkyIsDarkened) {
    LevelFile level;
    level.name = "Backyard";
    const LevelLook look = LevelPalette::LookFor(level);
    const Color pale = look.sky;
    EXPECT_LT(LevelPalette::WallSkyContrast(look, pale), 3.0f);
    EXPECT_GE(LevelPalette::WallSkyContrast(look, LevelPalette::WallFor(look, pale)),
              LevelPalette::kMinSkyContrast);
    const Color dark{0.3f, 0.15f, 0.1f, 1.0f};
    EXPECT_EQ(LevelPalette::WallFor(look, dark), dark);
}

}  // namespace
}  // namespace peekaboo
