#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "XvfbDisplay.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Window.h"

namespace peekaboo {
namespace {

// Records what the window tells the program. Like the engine, it counts a pause state once: the
// window repeats it on every focus event the X server sends.
class RecordingApp : public AppLifecycle {
  public:
    void SetPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        calls.push_back(paused ? "pause" : "resume");
    }
    void Quit() override { calls.push_back("quit"); }
    void LowMemory() override { calls.push_back("low memory"); }
    std::vector<std::string> calls;

  private:
    bool paused_ = false;
};

void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

class WindowLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
        // Through the shared set-up, so the driver's own caches stay out of the leak check.
        device = testing::XvfbDisplay::OpenDevice(64, 64);
        if (!device) GTEST_SKIP() << "no window";
        window = &device->window();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    std::unique_ptr<GlesDevice> device;
    Window* window = nullptr;
    RecordingApp app;
};

// The phone's lifecycle as SDL reports it: the background pauses (and so saves) and the foreground
// resumes; the system ending the app quits it; low memory is passed on.
TEST_F(WindowLifecycleTest, AppEventsBecomePauseResumeQuitAndLowMemory) {
    struct Case {
        std::vector<Uint32> events;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}, {"pause", "resume"}},
        {{SDL_APP_LOWMEMORY}, {"low memory"}},
        {{SDL_APP_TERMINATING}, {"quit"}},
    };
    for (const Case& c : cases) {
        app.calls.clear();
        for (Uint32 type : c.events)
            Push(type);
        window->PumpEvents(app);
        EXPECT_EQ(app.calls, c.calls) << c.calls.front();
    }
}

// In the background the loop stands in PumpEvents until the app comes back, so no frame runs.
TEST_F(WindowLifecycleTest, TheBackgroundHoldsTheLoopUntilTheForeground) {
    Push(SDL_APP_WILLENTERBACKGROUND);
    const auto start = std::chrono::steady_clock::now();
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Push(SDL_APP_DIDENTERFOREGROUND);
    });
    window->PumpEvents(app);
    later.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(window->inBackground());
    EXPECT_TRUE(window->TakeContextCheck());
    EXPECT_FALSE(window->TakeContextCheck());
}

}  // namespace
}  // namespace peekaboo
