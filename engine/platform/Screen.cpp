/*
 * One process-wide screen size and density live in file-level variables; the setters bring bad
 * values into range before storing them, so the readers return them unchecked.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace peekaboo {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
float screenDpi = Screen::kDefaultDpi;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
float Screen::dpi() {
    return screenDpi;
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    // Written as a test for greater than zero, so a NaN density also falls back to the default.
    screenDpi = dpi > 0.0f ? dpi : kDefaultDpi;
}

void Screen::Reset() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
    screenDpi = kDefaultDpi;
}

}  // namespace peekaboo
