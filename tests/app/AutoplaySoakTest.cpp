#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

// The long soak: the built program plays itself headless, match after match, and its log must
// show every match's outcome and not a single error. The matches are shared among a few runs
// with different seeds at once, which covers more ground and finishes sooner.
//
// PEEKABOO_SOAK_MATCHES sets the total; by default 200, or 100 in a build with AddressSanitizer,
// whose frames are about three times slower (100 matches take about a minute there).

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultMatches = 100;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultMatches = 100;
#else
constexpr int kDefaultMatches = 200;
#endif
#else
constexpr int kDefaultMatches = 200;
#endif

constexpr int kRuns = 4;
// No match takes this many frames (the longest level, the countdown, the win screen's delay and
// an ad or two), so a run that has not finished by then is stuck.
constexpr int kFramesPerMatch = 8000;
constexpr auto kWallClockLimit = std::chrono::seconds(540);

int SoakMatches() {
    if (const char* value = std::getenv("PEEKABOO_SOAK_MATCHES")) {
        const int n = std::atoi(value);
        if (n > 0) return n;
    }
    return kDefaultMatches;
}

struct SoakRun {
    std::string dir;
    std::string logPath;
    pid_t pid = -1;
    int target = 0;
    int outcomes = 0;
    std::streamoff readTo = 0;
    std::string partial;
    std::vector<std::string> lines;
    int exitCode = -1;
    bool running = false;
};

pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PEEKABOO_BINARY));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(126);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        execv(PEEKABOO_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

const std::regex& OutcomeLine() {
    static const std::regex re(
        R"(^\[info\] Autoplay match \d+: level \d+, (Hide|Seek) mode, (won|lost) in \d+\.\d\d s$)");
    return re;
}

// The running total of the time the computer characters were stuck, written after each outcome.
const std::regex& WalkerStallLine() {
    static const std::regex re(
        R"(^\[info\] Autoplay computer characters: stuck (\d+\.\d) s of (\d+\.\d) s in play .*$)");
    return re;
}

// Takes in the complete lines written since the last read.
void ReadNewLines(SoakRun& run) {
    std::ifstream in(run.logPath, std::ios::binary);
    if (!in) return;
    in.seekg(run.readTo);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.readTo += static_cast<std::streamoff>(chunk.size());
    run.partial += chunk;
    size_t start = 0;
    for (size_t end = run.partial.find('\n'); end != std::string::npos; end = run.partial.find('\n', start)) {
        std::string line = run.partial.substr(start, end - start);
        if (std::regex_match(line, OutcomeLine())) ++run.outcomes;
        run.lines.push_back(std::move(line));
        start = end + 1;
    }
    run.partial.erase(0, start);
}

TEST(AutoplaySoakTest, MatchAfterMatchWithoutAnErrorLine) {
    const int total = SoakMatches();
    std::vector<SoakRun> runs(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        SoakRun& run = runs[static_cast<size_t>(i)];
        run.target = total / kRuns + (i < total % kRuns ? 1 : 0);
        if (run.target == 0) continue;
        const std::string name = "peekaboo-soak-" + std::to_string(getpid()) + "-" + std::to_string(i);
        run.dir = (std::filesystem::temp_directory_path() / name).string();
        run.logPath = run.dir + ".log";
        std::filesystem::remove_all(run.dir);
        run.pid = Spawn({"--headless", "--autoplay", "--fixed-dt", "0.02", "--seed", std::to_string(101 + i),
                         "--data-dir", run.dir, "--frames", std::to_string(run.target * kFramesPerMatch)},
                        run.logPath);
        ASSERT_GT(run.pid, 0);
        run.running = true;
    }

    // Each run is told to quit, as a player's signal would, once it has played its share.
    const auto deadline = std::chrono::steady_clock::now() + kWallClockLimit;
    bool anyRunning = true;
    while (anyRunning && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        anyRunning = false;
        for (SoakRun& run : runs) {
            if (!run.running) continue;
            ReadNewLines(run);
            int status = 0;
            if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
                run.running = false;
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                ReadNewLines(run);
                continue;
            }
            anyRunning = true;
            if (run.outcomes >= run.target) kill(run.pid, SIGTERM);
        }
    }
    for (SoakRun& run : runs) {
        if (!run.running) continue;
        kill(run.pid, SIGKILL);
        waitpid(run.pid, nullptr, 0);
        ADD_FAILURE() << "a run did not finish in time: " << run.logPath;
    }

    std::map<std::string, int> tally;
    int outcomes = 0;
    double stalled = 0.0;
    double walking = 0.0;
    std::vector<std::string> errors;
    for (const SoakRun& run : runs) {
        if (run.target == 0) continue;
        EXPECT_EQ(run.exitCode, 0) << run.logPath;
        EXPECT_GE(run.outcomes, run.target) << "a run stopped short of its matches: " << run.logPath;
        double runStalled = 0.0;
        double runWalking = 0.0;
        for (const std::string& line : run.lines) {
            if (line.rfind("[error]", 0) == 0) errors.push_back(line);
            std::smatch stall;
            if (std::regex_match(line, stall, WalkerStallLine())) {
                runStalled = std::stod(stall[1].str());
                runWalking = std::stod(stall[2].str());
            }
            std::smatch m;
            if (std::regex_match(line, m, OutcomeLine())) {
                ++tally[m[1].str() + " " + m[2].str()];
                ++outcomes;
            }
        }
        stalled += runStalled;
        walking += runWalking;
    }
    EXPECT_GE(outcomes, total);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
    EXPECT_GT(tally["Hide won"] + tally["Hide lost"], 0);
    EXPECT_GT(tally["Seek won"] + tally["Seek lost"], 0);
    // A long soak plays every way a match can end.
    if (total >= 100) {
        for (const char* kind : {"Hide won", "Hide lost", "Seek won", "Seek lost"}) {
            EXPECT_GT(tally[kind], 0) << "no \"" << kind << "\" among " << outcomes << " matches";
        }
    }
    // A computer character that means to walk gets somewhere: it is not seen standing on one spot
    // for longer than it ever stands on purpose.
    EXPECT_GT(walking, 0.0);
    const double stalledPercent = walking > 0.0 ? 100.0 * stalled / walking : 0.0;
    EXPECT_LE(stalledPercent, 0.5) << stalled << " s of " << walking << " s in play spent stuck";
    std::printf("computer characters stuck %.1f s of %.1f s in play (%.3f %%)\n", stalled, walking,
                stalledPercent);
    std::printf("%d matches: Hide %d won, %d lost; Seek %d won, %d lost\n", outcomes, tally["Hide won"],
                tally["Hide lost"], tally["Seek won"], tally["Seek lost"]);

    if (!HasFailure()) {
        for (const SoakRun& run : runs) {
            if (run.target == 0) continue;
            std::filesystem::remove_all(run.dir);
            std::filesystem::remove(run.logPath);
        }
    }
}

}  // namespace
