/*
 * Plays whole matches in a headless game and checks how they end, when the win or lose screen
 * follows and what the player is paid. StartMatch takes a new game from the start screen to the
 * moment the seeker is released. From there the tests steer by placement: they read positions from
 * the state, move a character with Place and step the game so that its own rules for catching,
 * freeing and collecting act. The state is a snapshot, so it is fetched again after each step
 * before new positions are worked out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/AutomationClient.h"

namespace peekaboo {
namespace {

using nlohmann::json;
using testing::AutomationClient;

// The length of a game frame in seconds, used as the unit of tolerance when delays are measured.
constexpr double kFrame = 0.02;

// Measures on the ground plane from x and z, the elements 0 and 2. Height is ignored, so points
// above one another are at distance 0.
double Distance(const json& a, const json& b) {
    double dx = a[0].get<double>() - b[0].get<double>();
    double dz = a[2].get<double>() - b[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

bool HasButton(const json& s, const std::string& id) {
    for (const auto& b : s["buttons"]) {
        if (b == id) return true;
    }
    return false;
}

// Drives one match from the start screen, headless, with a fixed seed.
class MatchEndToEndTest : public ::testing::Test {
  protected:
    // The preferences are left alone here, so that each test can still choose in StartMatch
    // whether the tutorial appears.
    void SetUp() override {
        game = std::make_unique<AutomationClient>(PEEKABOO_BINARY, std::vector<std::string>{"--seed", "5"});
    }

    // Waits for the start screen, skips the tutorial when asked, picks the mode and waits until the
    // seeker is out (the countdown is over).
    json StartMatch(const std::string& mode, bool skipTutorial = true) {
        json s = game->StepUntil([](const json& st) { return HasButton(st, "hide"); }, 20.0);
        EXPECT_TRUE(HasButton(s, "hide")) << s.dump();
        // Has to come before the mode is pressed, since that press decides whether the tutorial
        // page opens.
        if (skipTutorial) game->Send({{"cmd", "prefs"}, {"set", {{"HideMode", 1}, {"SeekMode", 1}}}});
        EXPECT_TRUE(game->Press(mode).value("ok", false));
        // The tutorial page bears the name of the mode, and the match goes on only after "letgo"
        // is pressed. The checks are EXPECTs because an ASSERT cannot be used in a function that
        // returns a value.
        if (!skipTutorial) {
            s = game->StepUntil([](const json& st) { return HasButton(st, "letgo"); }, 2.0, 1);
            EXPECT_EQ(s["screens"]["tutorialPage"], mode) << s.dump();
            EXPECT_TRUE(game->Press("letgo").value("ok", false));
        }
        return game->StepUntil([](const json& st) { return st["match"]["isCountdownPlayingTime"] == true; },
                               10.0, 1);
    }

    json Profile() { return game->Send({{"cmd", "profile"}})["profile"]; }

    void Place(const std::string& who, const json& position) {
        json r = game->Send({{"cmd", "place"}, {"character", who}, {"position", position}});
        ASSERT_TRUE(r.value("ok", false)) << r.dump();
    }

    // A point in front of the seeker, `ahead` units along its facing.
    static json InFrontOfSeeker(const json& s, double ahead) {
        // Yaw is in degrees and 0 looks along +z. With yaw 90 and ahead 1.0, the sine adds 1 to x
        // and the cosine leaves z practically unchanged. Height is taken over from the seeker.
        double yaw = s["seeker"]["yaw"].get<double>() * 3.14159265 / 180.0;
        const json& p = s["seeker"]["position"];
        return json::array(
            {p[0].get<double>() + std::sin(yaw) * ahead, p[1], p[2].get<double>() + std::cos(yaw) * ahead});
    }

    // The hiding point farthest from `from`.
    json FarthestHidePoint(const json& from) {
        json level = game->Send({{"cmd", "level"}});
        // The search starts from the first point, so the level needs at least one. The comparison
        // is strict, so of two equally distant points the earlier one stays.
        json best = level["hidePoints"][0];
        for (const auto& p : level["hidePoints"]) {
            if (Distance(p, from) > Distance(best, from)) best = p;
        }
        return best;
    }

    std::unique_ptr<AutomationClient> game;
};

TEST_F(MatchEndToEndTest, HideMatchThroughTheTutorialIsWonByTheTimer) {
    json s = StartMatch("hide", false);
    ASSERT_EQ(s["match"]["mode"], "Hide");
    ASSERT_TRUE(s["hiders"][0]["isPlayer"].get<bool>());
    // Keep the player's hider at the hiding point farthest from the seeker until time runs out.
    for (int i = 0; i < 2000 && !s["match"]["gameEnd"].get<bool>(); ++i) {
        Place("hider0", FarthestHidePoint(s["seeker"]["position"]));
        game->Step(5);
        s = game->State();
        ASSERT_NE(s["hiders"][0]["state"], "Caught") << "caught at " << s["time"];
    }
    ASSERT_TRUE(s["match"]["gameEnd"].get<bool>());
    EXPECT_FALSE(s["screens"]["win"].get<bool>()) << "the win screen waits 3 s";
    s = game->StepUntil([](const json& st) { return st["screens"]["win"] == true; }, 4.0, 1);
    EXPECT_TRUE(s["screens"]["win"].get<bool>());
    EXPECT_TRUE(HasButton(s, "win.next")) << s["buttons"].dump();
}

TEST_F(MatchEndToEndTest, HideMatchLostToACatchShowsTheLoseScreenAfterOneAndAHalfSeconds) {
    json s = StartMatch("hide");
    Place("hider0", InFrontOfSeeker(s, 1.0));
    s = game->StepUntil([](const json& st) { return st["hiders"][0]["state"] == "Caught"; }, 3.0, 1);
    ASSERT_EQ(s["hiders"][0]["state"], "Caught");
    // The wait above ended at the catch, so this is its time to within a frame or so. Two frames
    // of tolerance, 0.04 s, accept a delay from 1.46 to 1.54 s.
    double caughtAt = s["time"].get<double>();
    s = game->StepUntil([](const json& st) { return st["screens"]["lose"] == true; }, 3.0, 1);
    ASSERT_TRUE(s["screens"]["lose"].get<bool>());
    EXPECT_NEAR(s["time"].get<double>() - caughtAt, 1.5, 2 * kFrame);
    EXPECT_TRUE(HasButton(s, "lose.replay")) << s["buttons"].dump();
}

TEST_F(MatchEndToEndTest, SeekMatchIsWonAtTheThresholdAndTheWinScreenFollowsThreeSecondsLater) {
    json s = StartMatch("seek");
    ASSERT_EQ(s["match"]["mode"], "Seek");
    ASSERT_TRUE(s["seeker"]["isPlayer"].get<bool>());
    // The threshold comes from the match itself. It must be above zero, or the loop below would
    // catch nobody and prove nothing.
    int needed = s["match"]["minCaughtHiderCount"].get<int>();
    ASSERT_GT(needed, 0);
    // Bring hiders one by one in front of the player's seeker.
    for (int h = 0; h < needed; ++h) {
        std::string name = "hider" + std::to_string(h);
        // Each try places the hider anew in front of where the seeker now stands and gives the
        // game one frame to catch it. 50 tries are one second of play.
        for (int tries = 0; tries < 50 && s["hiders"][h]["state"] != "Caught"; ++tries) {
            Place(name, InFrontOfSeeker(s, 0.8));
            game->Step(1);
            s = game->State();
        }
        ASSERT_EQ(s["hiders"][h]["state"], "Caught") << name;
    }
    EXPECT_EQ(s["match"]["caughtHiderCount"], needed);
    ASSERT_TRUE(s["match"]["gameEnd"].get<bool>());
    // The last catch and the end of the match show in the same state, so its time is the start of
    // the three seconds.
    double wonAt = s["time"].get<double>();
    s = game->StepUntil([](const json& st) { return st["screens"]["win"] == true; }, 4.0, 1);
    ASSERT_TRUE(s["screens"]["win"].get<bool>());
    EXPECT_NEAR(s["time"].get<double>() - wonAt, 3.0, 2 * kFrame);
}

TEST_F(MatchEndToEndTest, FreeingACaughtTeamMatePaysFiveCoins) {
    json s = StartMatch("hide");
    // A computer hider runs on towards its hiding point, so hold it in front of the seeker.
    for (int tries = 0; tries < 100 && s["hiders"][1]["state"] != "Caught"; ++tries) {
        Place("hider1", InFrontOfSeeker(s, 0.8));
        game->Step(1);
        s = game->State();
    }
    ASSERT_EQ(s["hiders"][1]["state"], "Caught");
    // Read after the catch and before the rescue, so the difference at the end is the rescue's pay
    // alone.
    int coinsBefore = Profile()["coin"].get<int>();
    json caughtAt = s["hiders"][1]["position"];
    // Send the seeker away, then walk the player's hider up to the cage.
    Place("seeker", FarthestHidePoint(caughtAt));
    json next = caughtAt;
    // A small shift along x puts the rescuer right beside the caught hider, but not on the very
    // same point.
    next[0] = caughtAt[0].get<double>() + 0.1;
    Place("hider0", next);
    s = game->StepUntil([](const json& st) { return st["hiders"][1]["state"] != "Caught"; }, 2.0, 1);
    EXPECT_NE(s["hiders"][1]["state"], "Caught");
    EXPECT_EQ(s["match"]["rescuedHiderCount"], 1);
    EXPECT_EQ(Profile()["coin"].get<int>(), coinsBefore + 5);
}

TEST_F(MatchEndToEndTest, ACoinPaysThePlayerButNotAComputerHider) {
    json s = StartMatch("hide");
    ASSERT_GE(s["coins"].size(), 2u);
    int coinsBefore = Profile()["coin"].get<int>();
    // Both positions are read before anyone moves. The computer hider goes first, and as its
    // pickup must leave the coins unchanged, coinsBefore also serves the player's check below.
    json first = s["coins"][0]["position"];
    json second = s["coins"][1]["position"];
    int value = s["coins"][0]["value"].get<int>();

    Place("hider2", second);
    game->Step(3);
    s = game->State();
    EXPECT_TRUE(s["coins"][1]["collected"].get<bool>());
    EXPECT_EQ(Profile()["coin"].get<int>(), coinsBefore) << "a computer hider's pickup pays nothing";

    Place("hider0", first);
    game->Step(3);
    s = game->State();
    EXPECT_TRUE(s["coins"][0]["collected"].get<bool>());
    EXPECT_EQ(Profile()["coin"].get<int>(), coinsBefore + value);
    // Two coins are gone by now, yet the match total equals the first one's value: it too counts
    // only what the player picked up.
    EXPECT_EQ(s["match"]["collectedCoin"], value);
}

}  // namespace
}  // namespace peekaboo
