#pragma once

namespace peekaboo {

// The size and density of the screen the game draws on. The window sets them when it opens and
// when it is resized; headless runs keep a portrait phone screen.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width();
    static int height();
    // Dots per inch.
    static float dpi();

    // Sizes below 1 pixel are raised to 1, so nothing divides by zero. A density of 0 or less
    // (unknown) reads as the default.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless defaults.
    static void Reset();
};

}  // namespace peekaboo
