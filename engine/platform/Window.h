#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/MathUtil.h"

struct SDL_Window;
union SDL_Event;

namespace peekaboo {

class AppLifecycle;

struct WindowConfig {
    std::string title = "Peekaboo";
    int width = 540;  // window units; a high-DPI screen gets more drawable pixels
    int height = 960;
    bool hidden = false;  // tests draw into a window nobody sees
    // Skips the GLES context and takes the desktop fallback at once (to test the fallback).
    bool desktopGl = false;  // a GLES-only build refuses it
};

// The part of a window the game draws on, in drawable pixels from the bottom-left.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool operator==(const ScreenArea&) const = default;

    // The game is laid out for a portrait phone: a window wider than 9:16 gets the tallest 9:16
    // area centred in it, with bars either side; a narrower one is used whole.
    static ScreenArea Portrait(int drawableWidth, int drawableHeight);
};

// The window and its OpenGL context (GLES 3.0, or GL 3.3 core where no GLES context can be had). It
// turns SDL's events into the engine's: keys, mouse and touches into Input as a device delivers
// them, focus loss, minimising and going to the background into an app pause (and back; the game
// saves when it pauses), closing or the system ending the app into a quit, a low-memory warning
// into LowMemory. While the app is in the background the frame loop waits in PumpEvents, so game
// time stands still. Only windowed runs make one; headless runs never touch the video system.
class Window {
  public:
    // Nullptr, with the reason in the log, when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers every pending event; call once before each frame.
    void PumpEvents(AppLifecycle& app);
    void HandleEvent(const SDL_Event& event, AppLifecycle& app);
    void SwapBuffers();
    // Makes this window's context the one GL calls go to (another window's may have been since).
    void MakeCurrent();

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Where the game draws; Screen reports its size, and pointers are measured from its corner.
    const ScreenArea& area() const { return area_; }
    // True on a GLES context; false on the desktop GL fallback (shaders then swap their version line).
    bool isGles() const { return gles_; }
    SDL_Window* native() const { return window_; }
    bool inBackground() const { return background_; }

    // True once after the context may have been lost (the app came back from the background, or SDL
    // made a new context): the device then checks its objects and remakes them if they are gone.
    bool TakeContextCheck();

    // A window coordinate (origin top-left, window units) in drawable pixels from the bottom-left
    // corner of the game's area.
    Vec2 ToScreenPixels(float x, float y) const;

  private:
    Window() = default;
    void RefreshSize();
    void UpdatePause(AppLifecycle& app);
    void SyncCursor();
    int FingerSlot(std::int64_t fingerId, bool claim);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    ScreenArea area_;
    bool focused_ = true;
    bool minimized_ = false;
    bool background_ = false;
    bool quitting_ = false;
    bool contextCheck_ = false;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    // Input gives fingers small ids; SDL's are arbitrary, so each gets a slot while down.
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
};

}  // namespace peekaboo
