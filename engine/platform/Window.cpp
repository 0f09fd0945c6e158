/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into calls on Input,
 * AppLifecycle and Screen. Open creates and measures the window; after that PumpEvents runs once a
 * frame, matching the cursor to Input and then passing queued events to HandleEvent. Flags for
 * focus, minimising and background together decide the pause, and a size event remeasures the
 * window so later pointer positions scale correctly. SDL ties its event pump to the thread that
 * set up video, so PumpEvents belongs on the thread that called Open.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace peekaboo {

namespace {

// The three range tests rely on both enums running in the same order without gaps: SDLK_c is
// SDLK_a + 2, so it becomes KeyCode::A + 2. A key with no counterpart gives None, which
// HandleEvent drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

bool MapButton(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

// Tries one kind of context and leaves nothing behind on failure: it returns null with the window
// already destroyed. On success the caller owns both the window and the context written through
// the reference.
SDL_Window* CreateWindowWithContext(const WindowConfig& config, bool gles, SDL_GLContext& context) {
    // GL attributes are global to SDL and outlive a failed try, so each attempt starts from the
    // defaults. They must be set before SDL_CreateWindow, which uses them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!window) return nullptr;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    // On Android SDL would otherwise stop this thread inside its event pump as the app is paused,
    // before the pause events reach the game (no save). The loop waits in PumpEvents instead.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    // SDL counts these initialisations, so each successful one needs a matching quit: the failure
    // paths below do it themselves, and after success the destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("The window cannot open: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    SDL_GLContext context = nullptr;
#ifdef PEEKABOO_GLES_ONLY
    // Built against GLES alone: a desktop GL context would have no functions to call.
    if (config.desktopGl) {
        Log::Error("The window cannot open: this build draws with OpenGL ES only");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->window_ = CreateWindowWithContext(config, true, context);
    if (!w->window_) {
        Log::Error("The window cannot open: no OpenGL ES 3.0 context ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#else
    if (!config.desktopGl) w->window_ = CreateWindowWithContext(config, true, context);
    if (!w->window_) {
        if (!config.desktopGl)
            Log::Warning("No OpenGL ES 3.0 context ({}); trying desktop OpenGL 3.3", SDL_GetError());
        w->window_ = CreateWindowWithContext(config, false, context);
        w->gles_ = false;
    }
    if (!w->window_) {
        Log::Error("The window cannot open: no OpenGL ES 3.0 or OpenGL 3.3 context ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#endif
    w->context_ = context;
    // The engine paces frames itself (Time::targetFrameRate); waiting for vertical sync as well
    // would beat against it.
    SDL_GL_SetSwapInterval(0);
    w->RefreshSize();
    return w;
}

// The context goes before the window it draws to. A Window that Open gave up on has a null
// window_, so video is not quit a second time here.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Raised to at least 1 because the window sizes are divisors here and in ToScreenPixels.
    // Screen then gets the size of the game's area, not of the whole drawable.
    windowWidth_ = std::max(windowWidth_, 1);
    windowHeight_ = std::max(windowHeight_, 1);
    drawableWidth_ = std::max(drawableWidth_, 1);
    drawableHeight_ = std::max(drawableHeight_, 1);
    area_ = ScreenArea::Portrait(drawableWidth_, drawableHeight_);
    Screen::SetSize(area_.width, area_.height);
    int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0.0f;
    // SDL's figure is scaled by pixels per window unit: 96 dpi with 540 units across 1080 pixels
    // gives 192. When SDL knows no density, Screen keeps the one it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(ddpi * static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_));
    }
}

// Scales to pixels, flips y and subtracts the area's corner. In a 540 by 960 window with 1080 by
// 1920 pixels, (10, 20) becomes (20, 1880). The result is not clamped, so a point on the left bar
// has a negative x.
Vec2 Window::ToScreenPixels(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return Vec2{x * sx - static_cast<float>(area_.x),
                static_cast<float>(drawableHeight_) - y * sy - static_cast<float>(area_.y)};
}

ScreenArea ScreenArea::Portrait(int drawableWidth, int drawableHeight) {
    ScreenArea area{0, 0, std::max(drawableWidth, 1), std::max(drawableHeight, 1)};
    // Integer test of width / height > 9 / 16.
    if (static_cast<long long>(area.width) * 16 > static_cast<long long>(area.height) * 9) {
        // For 1920 by 1080, 1080 * 9 / 16 rounds down to 607 and x becomes (1920 - 607) / 2 = 656,
        // leaving the odd pixel to the right bar. At 540 by 960 the test compares 8640 with 8640,
        // so an exact 9:16 window is used whole.
        const int width = std::max(1, static_cast<int>(static_cast<long long>(area.height) * 9 / 16));
        area.x = (area.width - width) / 2;
        area.width = width;
    }
    return area;
}

void Window::PumpEvents(AppLifecycle& app) {
    // Done before the events, since the lock decides whether a mouse motion is read as a relative
    // step or as a position.
    SyncCursor();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, app);
    // In the background nothing is drawn and the game stands still until the app comes back.
    while (background_ && !quitting_) {
        // Sleeps until an event comes or 250 ms pass, rather than spinning. Checking quitting_ as
        // well lets an app that is closed in the background leave the loop.
        if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event, app);
    }
}

bool Window::TakeContextCheck() {
    const bool due = contextCheck_;
    contextCheck_ = false;
    return due;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// Looks the id up before claiming, so a finger already down keeps its slot. Move and up events
// pass claim as false, so a finger that never got a slot yields -1 and is dropped.
int Window::FingerSlot(std::int64_t fingerId, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i] && fingers_[i] == fingerId) return static_cast<int>(i);
    }
    if (!claim) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    return -1;  // an eleventh finger is ignored
}

// One of the three flags is enough to pause: after a focus loss and a minimise, restoring alone
// leaves the app paused until focus returns too. Input is released because the matching key-up may
// go to another program, which would leave the key held here.
void Window::UpdatePause(AppLifecycle& app) {
    const bool paused = !focused_ || minimized_ || background_;
    if (paused) Input::ReleaseAll();
    app.SetPaused(paused);
}

void Window::HandleEvent(const SDL_Event& event, AppLifecycle& app) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitting_ = true;
            app.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause(app);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            contextCheck_ = true;
            UpdatePause(app);
            break;
        case SDL_APP_LOWMEMORY:
            app.LowMemory();
            break;
        case SDL_RENDER_DEVICE_RESET:
            // SDL made a new context for the window (Android, after the old one was lost).
            if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
            contextCheck_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitting_ = true;
                    app.Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimized_ = false;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system repeats the key-down while a key is held; only the first press is passed
            // on.
            if (event.key.repeat) break;
            if (KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None) {
                Input::InjectKey(key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            MouseButton button;
            if (!MapButton(event.button.button, button)) break;
            // The left button travels as a pointer, in the same form as a finger, so it carries a
            // position; the other buttons carry only up or down.
            if (button == MouseButton::Left) {
                const Vec2 p =
                    ToScreenPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                Input::InjectPointer(Input::kMousePointerId, down ? PointerAction::Down : PointerAction::Up,
                                     p);
            } else {
                Input::InjectMouseButton(button, down);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (cursorLocked_) {
                // Subtracting two converted points cancels the area's corner and leaves the pixels
                // per unit. yrel is negated because SDL counts y downwards: at 2 pixels per unit,
                // a step of (3, 4) becomes (6, -8).
                const Vec2 scale = ToScreenPixels(1.0f, 0.0f) - ToScreenPixels(0.0f, 0.0f);
                Input::InjectMouseMotion(Vec2{static_cast<float>(event.motion.xrel) * scale.x,
                                              -static_cast<float>(event.motion.yrel) * scale.x});
            } else {
                const Vec2 p =
                    ToScreenPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                Input::InjectPointer(Input::kMousePointerId, PointerAction::Move, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = static_cast<float>(event.wheel.y);
            // SDL marks a reversed wheel with this direction; negating undoes the reversal, so a y
            // of 2 is passed on as -2.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::InjectScroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) break;
            // Finger positions are fractions of the window.
            const Vec2 p{event.tfinger.x * static_cast<float>(drawableWidth_),
                         (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_)};
            const PointerAction action = down                         ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            Input::InjectPointer(slot, action, p);
            // Freed once the up is passed on, so the number can be reused: with slots 0 and 1
            // held, lifting the first lets the next finger take 0.
            if (action == PointerAction::Up) fingerUsed_[static_cast<size_t>(slot)] = false;
            break;
        }
        default:
            break;
    }
}

// Compares with the state last sent, so SDL is called only on a change. Relative mode keeps
// reporting motion where a free cursor would stop at the screen's edge.
void Window::SyncCursor() {
    if (Input::cursorVisible() != cursorVisible_) {
        cursorVisible_ = Input::cursorVisible();
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (Input::cursorLocked() != cursorLocked_) {
        cursorLocked_ = Input::cursorLocked();
        SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
    }
}

}  // namespace peekaboo
