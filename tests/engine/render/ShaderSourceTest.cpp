#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace peekaboo {
namespace {

// Every shader the renderer ships must be valid GLSL ES 3.00, whatever the desktop driver accepts.
TEST(ShaderSourceTest, EveryShaderCompilesAsGlslEs300) {
    if (std::system("command -v glslangValidator > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no glslangValidator";
    const std::filesystem::path folder = std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets" / "shaders";
    std::vector<std::string> checked;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".vert" && ext != ".frag") continue;
        // The paths come from the repository's own folder listing, quoted for the shell.
        const std::string command = "glslangValidator '" + entry.path().string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path().filename() << " does not compile";
        checked.push_back(entry.path().stem().string() + ext);
    }
    // Each program the renderer links needs both stages.
    for (const char* name : {"Lit", "Unlit", "Sprite", "RadarDepth", "RadarView", "ShadowDepth", "Paint"}) {
        for (const char* ext : {".vert", ".frag"}) {
            EXPECT_NE(std::find(checked.begin(), checked.end(), std::string(name) + ext), checked.end())
                << name << ext << " is missing";
        }
    }
}

// The validator takes the version line at its word; a desktop "#version 330" would slip through.
TEST(ShaderSourceTest, EveryShaderDeclaresEs300) {
    const std::filesystem::path folder = std::filesystem::path(PEEKABOO_SOURCE_DIR) / "assets" / "shaders";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::FILE* f = std::fopen(entry.path().c_str(), "r");
        ASSERT_NE(f, nullptr);
        char line[64] = {};
        ASSERT_NE(std::fgets(line, sizeof(line), f), nullptr);
        std::fclose(f);
        EXPECT_EQ(std::string(line), "#version 300 es\n") << entry.path().filename();
    }
}

}  // namespace
}  // namespace peekaboo
