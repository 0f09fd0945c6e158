/*
 * Tests the analytics service that writes its events to a local file, one JSON object a line. An
 * accepted event goes both to that file and to the list returned by events(), while a refused one
 * reaches neither and logs an error. The dependency check answers after a latency counted in
 * engine frames, and it also puts first_open and session_start in the file. The tests drive frames
 * with Step and then read the file back.
 */
#include "services/analytics/LocalAnalytics.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace peekaboo {
namespace {

// The latency of 0.1 s is five of the fixture's 0.02 s frames, which is where the step counts in
// the tests come from. The base SetUp must run first, since it creates the world that holds the
// service.
class LocalAnalyticsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        service = &World::Get().GetSystem<LocalAnalytics>();
        service->SetDependencyLatency(0.1);
        service->SetDependencyStatus(DependencyStatus::Available);
    }

    // Reads the whole file again at each call and gives an empty list when there is no file.
    // ordered_json keeps the fields in written order, which plain json would sort by name; a line
    // that is not JSON throws and so fails the test.
    std::vector<nlohmann::ordered_json> FileLines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(service->FilePath());
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    LocalAnalytics* service = nullptr;
};

TEST_F(LocalAnalyticsTest, DependencyCheckAnswersLaterWithTheConfiguredStatus) {
    for (auto status : {DependencyStatus::UnavailableMissing, DependencyStatus::Available}) {
        service->SetDependencyStatus(status);
        std::optional<DependencyStatus> answer;
        service->CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
        // Four frames make 0.08 s, still short of the latency; the fifth reaches 0.1 s and brings
        // the answer.
        Step(4);
        EXPECT_FALSE(answer);
        Step();
        EXPECT_EQ(answer, status);
    }
}

TEST_F(LocalAnalyticsTest, AcceptedEventsGoToTheFileInOrderWithTheirParametersInOrder) {
    service->LogEvent("level_completed_3");
    service->LogEvent("ad_status", {{"status_result", std::string("_succeed")},
                                    {"action_name", std::string("_force_ads")}});
    service->LogEvent("ad_revenue_with_threshold", {{"currency", std::string("usd")}, {"value", 0.012}});

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "level_completed_3");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_TRUE(lines[0]["time"].is_string());
    // Parameter order is kept as sent.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"status_result":"_succeed","action_name":"_force_ads"})");
    EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.012);

    ASSERT_EQ(service->events().size(), 3u);
    EXPECT_EQ(service->events()[1].parameters[0].name, "status_result");
}

TEST_F(LocalAnalyticsTest, RefusesBadNamesTooManyParametersAndLongValues) {
    LogCapture log;
    // Each entry breaks one rule. Event and parameter names must be well formed, a name of 41
    // characters is too long, and so is a text value of 101; 26 parameters are too many. The
    // entries named "ok" have a valid event name, so their parameters must be the cause.
    const std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> refused = {
        {"", {}},
        {"1st_event", {}},
        {"bad-name", {}},
        {std::string(41, 'a'), {}},
        {"ok", {{"bad name", std::string("x")}}},
        {"ok", {{"long", std::string(101, 'x')}}},
        {"ok", std::vector<AnalyticsParameter>(26, AnalyticsParameter{"p", 1.0})},
    };
    for (const auto& [name, params] : refused)
        service->LogEvent(name, params);
    EXPECT_TRUE(service->events().empty());
    // The file does not exist at all, so refused events do not even create an empty one.
    EXPECT_FALSE(std::filesystem::exists(service->FilePath()));
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(refused.size()));
    // The longest name and text value that pass, 40 and 100 characters, one below the lengths
    // refused above.
    service->LogEvent(std::string(40, 'a'), {{"long", std::string(100, 'x')}});
    EXPECT_EQ(service->events().size(), 1u);
}

TEST_F(LocalAnalyticsTest, RecordsFirstOpenOnceAFolderAndSessionStartEachRunButNotAsSentEvents) {
    // A null callback is allowed: the check still runs and records its events.
    service->CheckAndFixDependenciesAsync(nullptr);
    Step(5);
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first_open");
    EXPECT_EQ(lines[1]["name"], "session_start");
    EXPECT_TRUE(service->events().empty());

    // The next run on the same folder.
    engine.reset();
    EngineConfig config;
    config.fixedDt = 0.02f;
    config.dataDir = dataDir;
    config.consoleLog = false;
    engine = std::make_unique<Engine>(config);
    auto& next = World::Get().GetSystem<LocalAnalytics>();
    // Without latency a single frame is enough for the check to finish.
    next.SetDependencyLatency(0.0);
    next.CheckAndFixDependenciesAsync(nullptr);
    Step();
    lines = FileLines();
    // One line more than before: the second run appends to the file, and first_open is not
    // repeated because the folder has been used already.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["name"], "session_start");
}

TEST_F(LocalAnalyticsTest, UserPropertiesAreKeptByName) {
    service->SetUserProperty("unlock_level", "3");
    // A second value under the same name replaces the first.
    service->SetUserProperty("unlock_level", "4");
    service->SetUserId("device");
    EXPECT_EQ(service->userProperties().at("unlock_level"), "4");
    EXPECT_EQ(service->userId(), "device");
}

}  // namespace
}  // namespace peekaboo
