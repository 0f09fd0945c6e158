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
    EXPECT_EQ(Assets::ReadText("shaders/A.vert", 100).value(), "first");
    EXPECT_EQ(Assets::ReadText("shaders.txt", 100).value(), "second");
    // Bytes come through whole, zeros included (fonts are binary).
    EXPECT_EQ(Assets::ReadText("levels/index.json", 100).value(), std::string("a\0b", 3));
    EXPECT_TRUE(Assets::Exists("shaders/A.vert"));
    EXPECT_FALSE(Assets::Exists("shaders/B.vert"));
}

TEST_F(AssetsTest, RefusesNamesOutsideTheFolderAndFolders) {
    for (const char* name : {"", "../outside.json", "levels/../../outside.json", "/etc/passwd",
                             "shaders\\A.vert", "shaders", "levels"}) {
        EXPECT_FALSE(Assets::ReadText(name, 100)) << name;
        EXPECT_FALSE(Assets::Exists(name)) << name;
    }
}

// The limit is checked from the file's size before anything is read: a file of gigabytes (sparse
// here, so the test writes nothing) is refused at once, with its size, and nothing of it is held.
TEST_F(AssetsTest, AFileOverItsLimitIsRefusedBeforeItIsRead) {
    std::filesystem::resize_file(base / "first" / "shaders" / "A.vert", 4ull << 30);
    struct Case {
        const char* name;
        size_t limit;
        const char* expected;
    };
    const Case cases[] = {
        {"shaders/A.vert", 1024, "the file is 4294967296 bytes, more than the 1024 it may have"},
        {"shaders.txt", 6, "=second"},
        {"shaders.txt", 5, "the file is 6 bytes, more than the 5 it may have"},
        {"shaders/B.vert", 5, "the file was not found"},
        {"../outside.json", 100, "the name is not a file inside the assets folder"},
    };
    for (const Case& c : cases) {
        const ReadResult<std::string> text = Assets::ReadText(c.name, c.limit);
        EXPECT_EQ(text ? "=" + *text : text.error(), c.expected) << c.name;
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
