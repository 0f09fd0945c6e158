#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
// this starts a private Xvfb for the test program and stops it at exit. False when neither works,
// and the windowed tests skip.
class XvfbDisplay {
  public:
    static bool Ensure() {
        static const bool ready = Start();
        return ready;
    }

    // A window with its GLES device, or nullptr.
    static std::unique_ptr<GlesDevice> OpenDevice(int width, int height, bool desktopGl = false) {
#if defined(__SANITIZE_ADDRESS__)
        // The driver is unloaded before the leak check runs, which would leave its frames
        // nameless; pinned, they keep the names DriverLeaks.cpp passes over.
        static void* pinned = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        (void)pinned;
#endif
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

    static void Stop() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
        }
    }

    static bool Start() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) return true;
        int fds[2];
        if (pipe(fds) != 0) return false;
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        server = pid;
        std::atexit(Stop);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
};

}  // namespace peekaboo::testing
