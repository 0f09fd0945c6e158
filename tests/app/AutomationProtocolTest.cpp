/*
 * Starts the built game as a separate program and sends it JSON commands, checking the replies,
 * the exit code and what is left on disk. A test has its own client, and so its own game, which it
 * ends through Finish or Stop. Saved data is checked from outside the game: the tests open
 * prefs.sqlite3 in the client's data directory with SQLite and read the profile back. Where a test
 * reads saved values this way, it first waits for the exit code, so the game's last save is
 * already in the file.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/AutomationClient.h"

namespace peekaboo {
namespace {

using nlohmann::json;
using testing::AutomationClient;

// The lines fail at different depths: text that is not JSON, JSON that is not an object, a missing
// or unknown command, then arguments that are missing, of the wrong type or out of range, and last
// a string with bytes that are not valid UTF-8. SendRaw passes them on as they stand, which Send
// could not do because it starts from a well-formed JSON value.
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
        R"({"cmd":"step","frames":2147483647})",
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
        // The defaults work against the reply: with "ok" missing, value() gives true and the check
        // fails, and a missing "error" counts as empty. A bare {} therefore cannot pass as a
        // refusal.
        EXPECT_EQ(reply.value("ok", true), false) << line << " -> " << reply.dump();
        EXPECT_FALSE(reply.value("error", "").empty()) << line;
    }
    // These totals also show that no refused step moved the clock. Three frames of 0.02 s give
    // 0.06 s, and the frame number is 3 only if the bad lines before it advanced nothing.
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
    // One value of each kind: integer, fraction and text. 0.5 has an exact binary form, so the
    // reply can be compared with == even if the game keeps it as a float.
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

    // The whole profile is one JSON text in the row with the key 'user_data', so a single coin
    // value can be read only after parsing that text.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((game.dataDir() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key='user_data'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // json::parse builds its own copy. The text pointer belongs to the statement and dies with
    // sqlite3_finalize, so the parsing has to come first.
    json stored = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(stored["coin"], 77);
}

// A number that does not fit the game's float is refused by name instead of turning into infinity.
TEST(AutomationProtocolTest, NumbersTooLargeForTheirTypeAreRefused) {
    AutomationClient game(PEEKABOO_BINARY, {"--seed", "1"});
    // Each pair holds a command and the part of the error that names the bad value by its path,
    // down to the array index. -1e39 is an ordinary double but lies beyond a float's limit of
    // about 3.4e38. The last case fits a float and fails on its range instead.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd":"place","character":"seeker","position":[1e300,0,0]})", "position[0]: does not fit"},
        {R"({"cmd":"pointer","action":"down","position":[0,-1e39]})", "position[1]: does not fit"},
        {R"({"cmd":"drag","from":[0,0],"to":[1e300,1],"frames":2})", "to[0]: does not fit"},
        {R"({"cmd":"joystick","x":1e300,"y":0})", "x: does not fit"},
        {R"({"cmd":"prefs","set":{"ok":1,"a":1e300}})", "set.a: does not fit"},
        {R"({"cmd":"ads","set":{"loadLatency":-1}})", "set.loadLatency: must lie in"},
    };
    for (const auto& [line, fragment] : cases) {
        json reply = game.SendRaw(line);
        EXPECT_EQ(reply.value("ok", true), false) << line;
        EXPECT_NE(reply.value("error", "").find(fragment), std::string::npos)
            << line << " -> " << reply.dump();
    }
    // The refused set held a valid "ok" beside the oversized "a". Its absence shows that a set is
    // taken whole or not at all.
    json prefs = game.Send({{"cmd", "prefs"}});
    EXPECT_FALSE(prefs["prefs"].contains("ok")) << "a refused set writes nothing";
    // 3e38 still fits a float, but its square does not, so a stick length computed in floats from
    // these values would overflow to infinity.
    json stick = game.Send({{"cmd", "joystick"}, {"x", 3e38}, {"y", 3e38}});
    EXPECT_TRUE(stick.value("ok", false)) << "large but finite input is clamped";
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AutomationProtocolTest, PauseRepliesWhetherTheProfileWasSaved) {
    AutomationClient game(PEEKABOO_BINARY, {"--seed", "1"});
    game.Step(2);
    json pause = game.Send({{"cmd", "app"}, {"event", "pause"}});
    EXPECT_EQ(pause["saved"], true) << pause.dump();
    json again = game.Send({{"cmd", "app"}, {"event", "pause"}});
    EXPECT_EQ(again["saved"], false) << "a second pause saves nothing";
    // Without the resume, the next pause would again be a repeated one and report false whether or
    // not the store was locked.
    game.Send({{"cmd", "app"}, {"event", "resume"}});

    // Another program holds the store locked across the next pause.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((game.dataDir() + "/prefs.sqlite3").c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends, so the game's
    // save must fail while its pause command still succeeds: "ok" is true and "saved" is false.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    json locked = game.Send({{"cmd", "app"}, {"event", "pause"}});
    EXPECT_TRUE(locked.value("ok", false));
    EXPECT_EQ(locked["saved"], false) << locked.dump();
    // The lock has to go before the quit below, which is the save that is expected to succeed.
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    json log = game.Send({{"cmd", "log"}});
    EXPECT_NE(log.dump().find("is locked by another program"), std::string::npos);
    json quit = game.Send({{"cmd", "app"}, {"event", "quit"}});
    EXPECT_EQ(quit["saved"], true) << "the kept changes are written once the lock is gone";
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AutomationProtocolTest, AStopSignalQuitsAndSaves) {
    // A game can be stopped only once, so each signal gets a new one. Exit code 0 means the
    // program caught the signal and left by itself, and the stored 55 shows that it saved on the
    // way out.
    for (int signal : {SIGTERM, SIGINT}) {
        AutomationClient game(PEEKABOO_BINARY, {"--seed", "1"});
        game.Step(2);
        json set = game.Send({{"cmd", "profile"}, {"set", {{"coin", 55}}}});
        ASSERT_TRUE(set.value("ok", false)) << set.dump();
        EXPECT_EQ(game.Stop(signal), 0) << signal;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((game.dataDir() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key='user_data'", -1, &stmt, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << signal;
        EXPECT_EQ(json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))["coin"], 55);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

TEST(AutomationProtocolTest, StartUpLinesAreReturnedByTheFirstLog) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("peekaboo-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, so the byte is on file
    // before the game starts and opens the store.
    std::ofstream(dir / "prefs.sqlite3") << "x";  // a damaged store: one byte
    {
        AutomationClient game(PEEKABOO_BINARY, {"--data-dir", dir.string()});
        json log = game.Send({{"cmd", "log"}});
        EXPECT_NE(log.dump().find("Loading scene 0"), std::string::npos) << log.dump();
        EXPECT_NE(log.dump().find("cannot be read whole"), std::string::npos) << log.dump();
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3.corrupt"));
    std::filesystem::remove_all(dir);
}

TEST(AutomationProtocolTest, EndOfInputIsAQuit) {
    AutomationClient game(PEEKABOO_BINARY);
    game.Step(2);
    // No quit command was sent, so a zero exit code here comes from the end of input alone.
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace peekaboo
