#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "support/AutomationClient.h"

namespace peekaboo {
namespace {

using nlohmann::json;
using testing::AutomationClient;

TEST(AutomationProtocolTest, BadInputGetsAnErrorReplyAndTheProgramGoesOn) {
    AutomationClient game(PEEKABOO_BINARY, {"--seed", "1"});
    const char* bad[] = {
        "not json",
        "[1,2,3]",
        R"({"frames":1})",
        R"({"cmd":"fly"})",
        R"({"cmd":"step"})",
        R"({"cmd":"step","frames":-1})",
        R"({"cmd":"step","frames":"ten"})",
        R"({"cmd":"step","seconds":1e300})",
        R"({"cmd":"app","event":"explode"})",
        R"({"cmd":"prefs","set":{"x":[1]}})",
        R"({"cmd":"prefs","set":"x"})",
        R"({"cmd":"profile","set":{"coin":"many"}})",
        R"({"cmd":"profile","set":{"wings":2}})",
        R"({"cmd":"key","key":"hyperspace"})",
        R"({"cmd":"press","button":"no.such.button"})",
        R"({"cmd":"pointer","action":"down","position":[1]})",
        R"({"cmd":"drag","from":[0,0],"to":[1,1],"frames":0})",
        "{\"cmd\":\"step\",\"frames\":1,\"x\":\"\xff\xfe\"}",
    };
    for (const char* line : bad) {
        json reply = game.SendRaw(line);
        EXPECT_EQ(reply.value("ok", true), false) << line << " -> " << reply.dump();
        EXPECT_FALSE(reply.value("error", "").empty()) << line;
    }
    json step = game.Step(3);
    EXPECT_TRUE(step.value("ok", false)) << step.dump();
    EXPECT_EQ(step["frame"], 3);
    EXPECT_NEAR(step["time"].get<double>(), 0.06, 1e-9);
    EXPECT_NEAR(step["realtime"].get<double>(), 0.06, 1e-9);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AutomationProtocolTest, PreferencesAndProfileAreTypedAndSavedOnQuit) {
    AutomationClient game(PEEKABOO_BINARY, {"--seed", "1"});
    game.Step(1);
    json prefs = game.Send({{"cmd", "prefs"}, {"set", {{"anInt", 3}, {"aFloat", 0.5}, {"aText", "hi"}}}});
    ASSERT_TRUE(prefs.value("ok", false)) << prefs.dump();
    EXPECT_EQ(prefs["prefs"]["anInt"], 3);
    EXPECT_EQ(prefs["prefs"]["aFloat"], 0.5);
    EXPECT_EQ(prefs["prefs"]["aText"], "hi");

    json profile = game.Send({{"cmd", "profile"}, {"set", {{"coin", 77}, {"level", 2}}}});
    ASSERT_TRUE(profile.value("ok", false)) << profile.dump();
    EXPECT_EQ(profile["profile"]["coin"], 77);
    EXPECT_EQ(profile["profile"]["level"], 2);

    json log = game.Send({{"cmd", "log"}});
    ASSERT_TRUE(log["lines"].is_array());
    json again = game.Send({{"cmd", "log"}});
    EXPECT_LT(again["lines"].size(), log["lines"].size() + 1) << "only lines since the previous call";

    json quit = game.Send({{"cmd", "app"}, {"event", "quit"}});
    EXPECT_TRUE(quit.value("ok", false));
    EXPECT_EQ(game.Finish(), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((game.dataDir() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key='user_data'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    json stored = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(stored["coin"], 77);
}

TEST(AutomationProtocolTest, EndOfInputIsAQuit) {
    AutomationClient game(PEEKABOO_BINARY);
    game.Step(2);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace peekaboo
