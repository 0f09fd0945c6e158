#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

using DeviceIdTest = testing::EngineTest;

// The stored identifier is one short line: a file of gigabytes (sparse here) is not read at all, and
// a new identifier replaces it.
TEST_F(DeviceIdTest, AnOversizedFileIsNotReadAndIsReplaced) {
    const auto file = std::filesystem::path(Application::persistentDataPath()) / "device_id";
    std::ofstream(file) << "x";
    std::filesystem::resize_file(file, 1ull << 30);
    Application::Init(dataDir);  // forgets the identifier read when the engine started
    LogCapture log;
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
    EXPECT_LT(std::filesystem::file_size(file), 64u);
}

}  // namespace
}  // namespace peekaboo
