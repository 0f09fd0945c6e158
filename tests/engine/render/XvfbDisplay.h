#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gles/GlesDevice.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace peekaboo::testing {

// The windowed tests need an X display. Under xvfb-run (or on a desktop) DISPLAY is set; otherwise
// this starts a private Xvfb for the test program, on a display number no other server holds, and
// stops it at exit. False when neither works, and the windowed tests skip.
class XvfbDisplay {
  public:
    static bool Ensure() {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver is unloaded with the last window, before the leak check runs, which would
        // leave its frames nameless; pinned, they keep the names the leak suppressions pass over.
        static void* pinned = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        (void)pinned;
#endif
        static const bool ready = Start();
        return ready;
    }

    // A window with its GLES device, or nullptr.
    static std::unique_ptr<GlesDevice> OpenDevice(int width, int height, bool desktopGl = false) {
        WindowConfig config;
        config.width = width;
        config.height = height;
        config.desktopGl = desktopGl;
        return GlesDevice::Create(Window::Open(config));
    }

    // A device made the current World's renderer, read back every frame, under a flat light with no
    // fog, so the pixels a test checks depend only on the colours it draws. Null without a context.
    static GlesDevice* InstallFlatLitDevice(int width, int height) {
        auto created = OpenDevice(width, height);
        if (!created) return nullptr;
        GlesDevice* device = created.get();
        device->SetReadBackEveryFrame(true);
        RenderSystem::Get().SetDevice(std::move(created));
        RenderSettings& s = RenderSystem::Get().settings;
        s.fog = false;
        s.ambientLight = Color{0.5f, 0.5f, 0.5f, 1};
        s.ambientGround = s.ambientLight;
        s.fillColor = colors::kBlack;
        s.shadows = false;
        s.lightColor = Color{0.5f, 0.5f, 0.5f, 1};
        s.lightDirection = Vec3{0, 1, 0};
        return device;
    }

  private:
    static inline pid_t server = -1;
    static inline int claimed = -1;
    static inline std::string serverLog;

    // Display numbers this scan hands out: above those of desktops and xvfb-run (:99).
    static constexpr int kFirstNumber = 100;
    static constexpr int kNumbers = 900;

    static void Stop() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
            std::remove(LockPath(claimed).c_str());
        }
        if (!serverLog.empty()) std::remove(serverLog.c_str());
    }

    static std::string LockPath(int number) {
        return "/tmp/.X" + std::to_string(number) + "-lock";
    }

    // A running X server has its socket; a starting one may not yet.
    static bool Held(int number) {
        return access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0;
    }

    // Takes `number` as X servers and xvfb-run do: by creating its lock file, which holds the pid of
    // a live process (this program's; its server goes with it). Xvfb started with -displayfd makes
    // none itself. A lock left by a program that was killed is taken over, as X servers do. False
    // when a live process holds the number.
    static bool Claim(int number) {
        const std::string path = LockPath(number);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0 && errno == EEXIST && LockHolderIsGone(path)) {
            std::remove(path.c_str());
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        }
        if (fd < 0) return false;
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
        const bool written = write(fd, text, static_cast<size_t>(length)) == length;
        close(fd);
        if (!written) std::remove(path.c_str());
        return written;
    }

    static bool LockHolderIsGone(const std::string& path) {
        std::ifstream in(path);
        long pid = 0;
        return in >> pid && pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }

    enum class Launch { Up, Taken, Failed };

    // Starts Xvfb on `number`; it writes the number to the pipe once it accepts clients. Its own
    // output goes to a log file, shown only when it does not come up.
    static Launch LaunchOn(int number) {
        int fds[2];
        if (pipe(fds) != 0) return Launch::Failed;
        const std::string display = ":" + std::to_string(number);
        const std::string fd = std::to_string(fds[1]);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return Launch::Failed;
        }
        if (pid == 0) {
            // The server goes with the test program, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            const int log = open(serverLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string written;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            written += c;
        close(fds[0]);
        if (written == std::to_string(number)) {
            server = pid;
            claimed = number;
            return Launch::Up;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        // A server that keeps no lock file took the number between the scan and the start.
        return Held(number) || ServerLog().find("already") != std::string::npos ? Launch::Taken
                                                                                : Launch::Failed;
    }

    static std::string ServerLog() {
        std::ifstream in(serverLog);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool Start() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
        serverLog =
            (std::filesystem::temp_directory_path() / ("peekaboo-xvfb-" + std::to_string(getpid()) + ".log"))
                .string();
        std::atexit(Stop);
        // Test programs running side by side start their scans at different numbers.
        const int first = static_cast<int>(getpid() % kNumbers);
        for (int i = 0; i < kNumbers; ++i) {
            const int number = kFirstNumber + (first + i) % kNumbers;
            if (Held(number) || !Claim(number)) continue;
            const Launch launch = LaunchOn(number);
            if (launch == Launch::Up) {
                setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
                return true;
            }
            std::remove(LockPath(number).c_str());
            if (launch == Launch::Failed) {
                std::cerr << "Xvfb did not start:\n" << ServerLog() << '\n';
                return false;
            }
        }
        return false;
    }
};

}  // namespace peekaboo::testing
