#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <nlohmann/json.hpp>

#include "engine/render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // top row first

    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture LoadPng(const std::string& path) {
    Picture out;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return out;
    out.pixels.reserve(static_cast<size_t>(out.width * out.height));
    for (int i = 0; i < out.width * out.height; ++i)
        out.pixels.push_back({data[i * 3], data[i * 3 + 1], data[i * 3 + 2]});
    stbi_image_free(data);
    return out;
}

// Colours to 32 levels a channel, so shading steps of one surface count once, and the share of the
// picture each covers, largest first.
std::vector<std::pair<Rgb, double>> ColourShares(const Picture& p, int y0, int y1) {
    std::map<Rgb, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb& c = p.At(x, y);
            ++counts[{c.r / 8, c.g / 8, c.b / 8}];
        }
    const double total = static_cast<double>((y1 - y0) * p.width);
    std::vector<std::pair<Rgb, double>> shares;
    for (const auto& [colour, n] : counts)
        shares.emplace_back(colour, n / total);
    std::sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return shares;
}

// Runs the windowed program with the automation script on its standard input, its replies and its
// log to files;
// the exit code, or -1 when it had to be stopped.
int RunProgram(const std::vector<std::string>& args, const std::string& script, const std::string& outPath,
               const std::string& logPath) {
    int input[2];
    if (pipe(input) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, STDERR_FILENO);
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver's own allocations at exit are not the game's.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
        std::vector<char*> argv{const_cast<char*>(PEEKABOO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PEEKABOO_BINARY, argv.data());
        _exit(127);
    }
    close(input[0]);
    const ssize_t written = write(input[1], script.data(), script.size());
    close(input[1]);
    if (written != static_cast<ssize_t>(script.size())) return -1;
    int status = 0;
    // Only a guard against a hang, inside ctest's own limit: a sanitized frame of the full screen
    // on a loaded machine may take minutes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(540);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Lines(std::initializer_list<const char*> commands) {
    std::string out;
    for (const char* c : commands)
        out += std::string(c) + "\n";
    return out;
}

// The game scene is up well before 8 s with seed 2 at 0.02 s a frame; a mode is picked there and
// its tutorial page let go, so the match starts at about 8.3 s and its countdown ends at about 14 s.
// Each script asks for the state just before the step the screenshot falls in: the start screen up
// then, or a match running, is what the picture is expected to show.
// What the state must show when the shot is taken; Screen names one of the screens over the start
// screen in `screen`.
// Picture: only the picture is checked (the splash, before the game scene's state exists).
enum class Expect { Start, Match, Caught, Rescued, Won, Screen, Picture };

struct Shot {
    std::string name;
    double at;
    std::string script;
    Expect expect;
    const char* screen = nullptr;
    // Sky above and floor below are looked for (a view up close to a wall has neither).
    bool scenery = true;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

std::vector<Shot> MakeShots() {
    std::vector<Shot> shots{
        {"start", 8.0,
         Lines({R"({"cmd":"step","seconds":7.9})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Start},
        {"hide-match", 12.0,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":3.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Match},
        {"seek-match", 17.0,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"seek"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":8.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Match},
        // Hide mode as the seeker sets out: the player's hider stands behind it, looking past it, so
        // the seeker's view lies on the floor ahead of both (a hider left standing is soon caught).
        {"visualiser", 14.6,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":5})",
                R"({"cmd":"place","character":"seeker","position":[0,0,0],"yaw":0})",
                R"({"cmd":"place","character":"hider0","position":[2,0,-5],"yaw":0})",
                R"({"cmd":"step","seconds":1})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Match},
        // A Seek match ended as won by the desktop's space key at a rating level: the prompt as it
        // has slid in over the ended match.
        {"rate", 19.0,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"profile","set":{"level":2,"rated":false}})",
                R"({"cmd":"press","button":"seek"})", R"({"cmd":"step","seconds":0.2})",
                R"({"cmd":"press","button":"letgo"})", R"({"cmd":"step","seconds":6})",
                R"({"cmd":"key","key":"space"})", R"({"cmd":"step","seconds":3.5})",
                R"({"cmd":"press","button":"win.next"})", R"({"cmd":"step","seconds":1})",
                R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "rate"},
        // A locked hider skin viewed: its lock, the buy and ad buttons, the frame and its turning model.
        {"shop-hider", 9.0,
         Lines({R"({"cmd":"step","seconds":7.9})", R"({"cmd":"press","button":"shop"})",
                R"({"cmd":"step","seconds":0.1})", R"({"cmd":"press","button":"shop.hider.3"})",
                R"({"cmd":"step","seconds":0.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "shop"},
        {"shop-seeker", 9.0,
         Lines({R"({"cmd":"step","seconds":7.9})", R"({"cmd":"press","button":"shop"})",
                R"({"cmd":"step","seconds":0.1})", R"({"cmd":"press","button":"shop.tab.seeker"})",
                R"({"cmd":"step","seconds":0.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "shop"},
        // Game time stands still under the panel; the screenshot goes by real time.
        {"settings", 8.6,
         Lines({R"({"cmd":"step","seconds":7.9})", R"({"cmd":"press","button":"settings"})",
                R"({"cmd":"step","seconds":0.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "settings"},
        // The first Seek of a profile: its tutorial page with the moving pictures of the stick and the drag.
        {"tutorial-seek", 8.5,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"seek"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "tutorial"},
        // Seek mode: a hider put just before the player's seeker is caught at once; the frame shows
        // the cage, the burst and the "+5" rising over it.
        {"catch", 14.95,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"seek"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.5})",
                R"({"cmd":"place","character":"hider2","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Caught},
        // Three hiders caught one after another win the Seek match on level 1: confetti before the
        // win screen comes up.
        {"win", 16.9,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"seek"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.5})",
                R"({"cmd":"place","character":"hider2","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.4})",
                R"({"cmd":"place","character":"hider3","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.4})",
                R"({"cmd":"place","character":"hider4","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":2})"}),
         Expect::Won},
        // The same win 3 s later: the win screen, its lines counted up (catches and coins).
        {"win-screen", 21.5,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"seek"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.5})",
                R"({"cmd":"place","character":"hider2","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.4})",
                R"({"cmd":"place","character":"hider3","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":0.4})",
                R"({"cmd":"place","character":"hider4","position":[1.3,0,-0.6],"yaw":0})",
                R"({"cmd":"step","seconds":5.5})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":2})"}),
         Expect::Screen, "win"},
        // A Hide win (the desktop's space key ends the match): "YOU SURVIVED!" and the confetti.
        {"win-hide", 15.6,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.2})", R"({"cmd":"key","key":"space"})",
                R"({"cmd":"step","seconds":0.8})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":2})"}),
         Expect::Won},
        // Hide mode: a team-mate caught in front of the seeker, then freed by the player's hider
        // walking up to the cage: the burst and "RESCUED!".
        {"rescue", 15.25,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.2})",
                R"({"cmd":"place","character":"seeker","position":[0,0,0],"yaw":0})",
                R"({"cmd":"place","character":"hider0","position":[0,0,-4],"yaw":0})",
                R"({"cmd":"place","character":"hider2","position":[0,0,1.2],"yaw":0})",
                R"({"cmd":"step","seconds":0.3})",
                R"({"cmd":"place","character":"seeker","position":[0,0,-8],"yaw":180})",
                R"({"cmd":"place","character":"hider0","position":[0,0,0.55],"yaw":0})",
                R"({"cmd":"step","seconds":0.1})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Rescued, nullptr, false},
        // Hide mode: the player's hider put before the seeker is caught; the lose screen.
        {"lose", 16.6,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"press","button":"letgo"})",
                R"({"cmd":"step","seconds":6.2})",
                R"({"cmd":"place","character":"seeker","position":[0,0,0],"yaw":0})",
                R"({"cmd":"place","character":"hider0","position":[0,0,1.2],"yaw":180})",
                R"({"cmd":"step","seconds":1.8})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "lose"},
        {"tutorial-hide", 8.5,
         Lines({R"({"cmd":"step","seconds":8})", R"({"cmd":"press","button":"hide"})",
                R"({"cmd":"step","seconds":0.2})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "tutorial"},
        // BUY with too few coins: the notice, above the banner.
        {"shop-toast", 9.0,
         Lines({R"({"cmd":"step","seconds":7.9})", R"({"cmd":"press","button":"shop"})",
                R"({"cmd":"step","seconds":0.1})", R"({"cmd":"press","button":"shop.hider.3"})",
                R"({"cmd":"step","seconds":0.1})", R"({"cmd":"press","button":"shop.buy"})",
                R"({"cmd":"step","seconds":0.4})", R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
         Expect::Screen, "shop"},
        {"splash", 1.5, Lines({R"({"cmd":"step","seconds":3})"}), Expect::Picture},
    };
    // Every level: its start screen, a Hide match in its countdown and a Seek match running.
    for (int level = 1; level <= 12; ++level) {
        const std::string set = R"({"cmd":"profile","set":{"level":)" + std::to_string(level) + "}}";
        char tag[16];
        std::snprintf(tag, sizeof tag, "level-%02d", level);
        shots.push_back({std::string(tag) + "-start", 8.0,
                         Lines({set.c_str(), R"({"cmd":"step","seconds":7.9})", R"({"cmd":"state"})",
                                R"({"cmd":"step","seconds":1})"}),
                         Expect::Start});
        shots.push_back({std::string(tag) + "-hide", 12.0,
                         Lines({set.c_str(), R"({"cmd":"step","seconds":8})",
                                R"({"cmd":"press","button":"hide"})", R"({"cmd":"step","seconds":0.2})",
                                R"({"cmd":"press","button":"letgo"})", R"({"cmd":"step","seconds":3.5})",
                                R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
                         Expect::Match, nullptr, false});
        shots.push_back({std::string(tag) + "-seek", 16.0,
                         Lines({set.c_str(), R"({"cmd":"step","seconds":8})",
                                R"({"cmd":"press","button":"seek"})", R"({"cmd":"step","seconds":0.2})",
                                R"({"cmd":"press","button":"letgo"})", R"({"cmd":"step","seconds":7.5})",
                                R"({"cmd":"state"})", R"({"cmd":"step","seconds":1})"}),
                         Expect::Match, nullptr, false});
    }
    return shots;
}

// Taken once: gtest asks for the cases more than once.
const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = MakeShots();
    return shots;
}

// With PEEKABOO_SCREENSHOT_DIR set, the pictures are kept there (docs/screenshots is made this way).
void SaveForDocs(const std::string& png, const std::string& name) {
    if (const char* out = std::getenv("PEEKABOO_SCREENSHOT_DIR"); out && *out) {
        fs::create_directories(out);
        fs::copy_file(png, fs::path(out) / (name + ".png"), fs::copy_options::overwrite_existing);
    }
}

class ScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ScreenshotTest, TheFrameShowsSkyFloorAndScenery) {
    if (!peekaboo::testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display";
    const Shot& shot = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("peekaboo-shot-" + shot.name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string png = (dir / (shot.name + ".png")).string();
    const std::string log = (dir / "log.txt").string();
    const std::string replies = (dir / "replies.txt").string();

    const int rc =
        RunProgram({"--automation", "--screenshot", png, "--screenshot-at", std::to_string(shot.at),
                    "--fixed-dt", "0.02", "--seed", "2", "--data-dir", (dir / "data").string()},
                   shot.script, replies, log);
    EXPECT_EQ(rc, 0) << ReadFile(log);
    ASSERT_TRUE(fs::exists(png)) << ReadFile(log);
    EXPECT_NE(ReadFile(log).find("Screenshot written to"), std::string::npos);

    nlohmann::json state;
    std::istringstream lines(ReadFile(replies));
    for (std::string line; std::getline(lines, line);) {
        const auto reply = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << line;
        if (reply.is_object() && reply.contains("screens")) state = reply;
    }
    if (shot.expect != Expect::Picture) {
        ASSERT_TRUE(state.is_object()) << "no state reply";
    }
    switch (shot.expect) {
        case Expect::Picture:
            break;
        case Expect::Start:
            EXPECT_TRUE(state["screens"]["start"].get<bool>()) << state["screens"].dump();
            break;
        case Expect::Match:
            EXPECT_TRUE(state["match"]["isPlaying"].get<bool>()) << state["match"].dump();
            EXPECT_FALSE(state["match"]["gameEnd"].get<bool>()) << state["match"].dump();
            break;
        case Expect::Caught:
            EXPECT_TRUE(state["match"]["isPlaying"].get<bool>()) << state["match"].dump();
            EXPECT_EQ(state["match"]["caughtHiderCount"].get<int>(), 1) << state["match"].dump();
            break;
        case Expect::Rescued:
            EXPECT_TRUE(state["match"]["isPlaying"].get<bool>()) << state["match"].dump();
            EXPECT_NE(state["hiders"][2]["state"], "Caught") << "the cage opened: " << state["hiders"].dump();
            break;
        case Expect::Won:
            EXPECT_TRUE(state["match"]["gameEnd"].get<bool>()) << state["match"].dump();
            if (state["match"]["mode"] == "Seek") {
                EXPECT_GE(state["match"]["caughtHiderCount"].get<int>(),
                          state["match"]["minCaughtHiderCount"].get<int>())
                    << state["match"].dump();
            }
            break;
        case Expect::Screen:
            EXPECT_TRUE(state["screens"][shot.screen].get<bool>()) << state["screens"].dump();
            break;
    }
    if (shot.expect != Expect::Picture) {
        for (const char* other : {"win", "lose"}) {
            if (shot.screen && std::string(shot.screen) == other) continue;
            EXPECT_FALSE(state["screens"][other].get<bool>()) << other;
        }
    }

    const Picture p = LoadPng(png);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    const auto whole = ColourShares(p, 0, p.height);
    EXPECT_GE(whole.size(), 12u) << "a handful of colours: a blank or flat frame";
    // The splash is its backdrop with the logo on it.
    if (shot.expect != Expect::Picture) {
        EXPECT_LT(whole.front().second, 0.7) << "one colour covers most of the frame";
    }
    // A screen over the arena shades it: no sky and floor to look for there.
    const bool overlay = shot.expect == Expect::Screen || shot.expect == Expect::Picture || !shot.scenery;
    if (overlay) {
        SaveForDocs(png, shot.name);
        if (!HasFailure()) fs::remove_all(dir);
        return;
    }
    // The sky fills part of the upper half: one light blue over a good share of it.
    const auto upper = ColourShares(p, 0, p.height / 2);
    const auto isSky = [](const std::pair<Rgb, double>& c) {
        return c.first.b >= 20 && c.first.b > c.first.r + 4 && c.first.b >= c.first.g && c.second > 0.1;
    };
    EXPECT_TRUE(std::any_of(upper.begin(), upper.end(), isSky)) << "no sky";
    // The floor: a lower half not all sky, with a large patch of a colour the sky does not have.
    const auto lower = ColourShares(p, p.height / 2, p.height);
    const auto isFloor = [&](const std::pair<Rgb, double>& c) {
        return c.second > 0.08 && !isSky(c) && c.first.r >= c.first.b;
    };
    EXPECT_TRUE(std::any_of(lower.begin(), lower.end(), isFloor)) << "no floor";

    SaveForDocs(png, shot.name);
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenshotTest, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
