#include "engine/platform/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace peekaboo {
namespace {

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = std::filesystem::temp_directory_path() / ("peekaboo-assets-" + std::to_string(getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "first" / "shaders");
        std::filesystem::create_directories(base / "second" / "levels");
        std::ofstream(base / "first" / "shaders" / "A.vert") << "first";
        std::ofstream(base / "second" / "shaders.txt") << "second";
        std::ofstream(base / "second" / "levels" / "index.json", std::ios::binary) << std::string("a\0b", 3);
        // A file beside the roots, reachable only by climbing out.
        std::ofstream(base / "outside.json") << "outside";
        Assets::SetRoots({(base / "first").string(), (base / "second").string()});
    }
    void TearDown() override {
        Assets::UseDefaultRoots();
        std::filesystem::remove_all(base);
    }
    std::filesystem::path base;
};

TEST_F(AssetsTest, ReadsFromTheFirstRootThatHoldsTheName) {
    EXPECT_EQ(Assets::ReadText("shaders/A.vert"), "first");
    EXPECT_EQ(Assets::ReadText("shaders.txt"), "second");
    // Bytes come through whole, zeros included (fonts are binary).
    EXPECT_EQ(Assets::ReadText("levels/index.json"), std::string("a\0b", 3));
    EXPECT_TRUE(Assets::Exists("shaders/A.vert"));
    EXPECT_FALSE(Assets::Exists("shaders/B.vert"));
}

TEST_F(AssetsTest, RefusesNamesOutsideTheFolderAndFolders) {
    for (const char* name : {"", "../outside.json", "levels/../../outside.json", "/etc/passwd",
                             "shaders\\A.vert", "shaders", "levels"}) {
        EXPECT_FALSE(Assets::ReadText(name)) << name;
        EXPECT_FALSE(Assets::Exists(name)) << name;
    }
}

// A test program runs from the build tree, so the shipped files are found without any set-up.
TEST(AssetsDefaultTest, ABuildTreeProgramFindsTheShippedFiles) {
    Assets::UseDefaultRoots();
    EXPECT_TRUE(Assets::Exists("settings.json"));
    EXPECT_TRUE(Assets::Exists("levels/index.json"));
    EXPECT_TRUE(Assets::Exists("fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(Assets::Exists("shaders/Lit.frag"));
}

}  // namespace
}  // namespace peekaboo
