#pragma once

namespace peekaboo {

// How the platform layer reaches the program it runs: the window and the platform's lifecycle
// notifications call these, and the frame loop implements them, so the platform layer never
// depends on the loop.
class AppLifecycle {
  public:
    // The app went to the background (true) or came back (false).
    virtual void SetPaused(bool paused) = 0;
    // The user or the platform asked the app to end.
    virtual void Quit() = 0;
    // The system is short of memory and may end the app soon.
    virtual void LowMemory() = 0;

  protected:
    ~AppLifecycle() = default;
};

}  // namespace peekaboo
