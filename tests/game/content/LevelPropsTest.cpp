#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Mesh.h"
#include "game/content/LevelLayout.h"
#include "game/content/LevelLibrary.h"
#include "game/content/LevelProps.h"

namespace peekaboo {
namespace {

// Every shipped level is dressed: some props block (and stand in the layout as solids, so they are
// colliders and shape the navigation), some are decoration, the level still passes its check with
// them, and the same level is dressed the same way every time.
TEST(LevelPropsTest, ShippedLevelsAreDressedAndStillPassTheirCheck) {
    const auto levels = LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder());
    ASSERT_FALSE(levels.empty());
    for (const LevelFile& level : levels) {
        SCOPED_TRACE(level.name);
        const auto props = LevelProps::Place(level);
        const auto blocking = std::count_if(
            props.begin(), props.end(), [](const LevelProp& p) { return p.blocking && p.onWallAt == 0.0f; });
        std::set<std::string> kinds;
        for (const LevelProp& p : props)
            kinds.insert(p.kind);
        EXPECT_GE(kinds.size(), 2u);
        EXPECT_GE(blocking, 2);
        EXPECT_LT(blocking, static_cast<long>(props.size())) << "no decoration";
        const LevelLayout layout(level);
        EXPECT_EQ(layout.Check(), "");
        const auto solids = std::count_if(layout.boxes().begin(), layout.boxes().end(),
                                          [](const LevelBox& b) { return b.kind == LevelBoxKind::Prop; });
        EXPECT_EQ(solids, blocking);
        const auto again = LevelProps::Place(level);
        ASSERT_EQ(again.size(), props.size());
        for (size_t i = 0; i < props.size(); ++i)
            EXPECT_EQ(again[i].at, props[i].at);
        const auto mesh = LevelProps::BuildMesh(props);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->vertices().size(), props.size() * 8);
    }
}

// A level with no theme stays as its file has it.
TEST(LevelPropsTest, AnUnthemedLevelGetsNone) {
    LevelFile level;
    level.name = "Somewhere Else";
    level.hidingPoints = {{-5, 5}, {5, -5}};
    EXPECT_TRUE(LevelProps::Place(level).empty());
    EXPECT_EQ(LevelProps::BuildMesh({}), nullptr);
}

}  // namespace
}  // namespace peekaboo
