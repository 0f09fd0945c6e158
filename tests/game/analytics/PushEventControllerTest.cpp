/*
 * Plays whole runs of the game on one data folder and checks the session and day counters kept in
 * Preferences and the milestone events sent from them. Each run starts a fresh engine, so counters
 * carry over while the event list starts empty.
 */
#include "game/analytics/PushEventController.h"

#include <limits>

#include "engine/platform/Preferences.h"
#include "game/analytics/ServicesFixture.h"

namespace peekaboo {
namespace {

class PushEventControllerTest : public testing::ServicesTest {
  protected:
    // One run of the game that lasts `seconds`; the milestones it sent.
    std::vector<std::string> Run(double seconds) {
        Restart();
        SceneObject& object = Create("TrackerController");
        object.AddComponent<TrackerController>();
        object.AddComponent<PushEventController>();
        // Adding 0.5 rounds to the nearest frame, so 10.02 s gives 501 frames even if the product
        // falls just short.
        Step(static_cast<int>(seconds * 50 + 0.5));
        return EventNames();
    }
};

TEST_F(PushEventControllerTest, SixRunsCountSessionsAndDaysAndSendTheirMilestones) {
    using Names = std::vector<std::string>;
    // Session milestones cover counts 2 to 5. Day milestones lag their counter by one, so
    // `count_day` 2 sends d1, and they end at d3.
    const Names expected[] = {
        {},
        {"fs_total_session_2", "fs_play_d1"},
        {"fs_total_session_3", "fs_play_d2"},
        {"fs_total_session_4", "fs_play_d3"},
        {"fs_total_session_5"},
        {},
    };
    for (int run = 1; run <= 6; ++run) {
        EXPECT_EQ(Run(10.02), expected[run - 1]) << "run " << run;
        EXPECT_EQ(Preferences::GetValue("count_ss"), Preferences::Value(run));
        EXPECT_EQ(Preferences::GetValue("count_day"), Preferences::Value(run));
    }
}

TEST_F(PushEventControllerTest, TheMilestonesComeTenSecondsOfGameTimeIntoTheRun) {
    Run(10.0);  // it starts in the first frame, at 0.02 s
    EXPECT_FALSE(Preferences::HasKey("count_ss"));
    Step();
    EXPECT_EQ(Preferences::GetInt("count_ss"), 1);
}

TEST_F(PushEventControllerTest, ARunClosedWithinTenSecondsCountsNothing) {
    Run(10.02);
    Run(9.0);
    Run(5.0);
    // Ends the 5 s run too before the counters are read.
    Restart();
    EXPECT_EQ(Preferences::GetInt("count_ss"), 1);
    EXPECT_EQ(Preferences::GetInt("count_day"), 1);
}

TEST_F(PushEventControllerTest, CountersAtTheTopOfTheirRangeStayThere) {
    Preferences::SetInt("count_ss", std::numeric_limits<int>::max());
    Preferences::SetInt("count_day", std::numeric_limits<int>::max());
    // The run reopens Preferences from the data folder, so the values must be on disk first.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Run(10.02), std::vector<std::string>{});
    EXPECT_EQ(Preferences::GetInt("count_ss"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetInt("count_day"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace peekaboo
