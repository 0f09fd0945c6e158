#include "engine/core/Time.h"

#include <algorithm>

namespace peekaboo {

void Time::Advance(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    double scale = std::max(0.0f, timeScale);
    unscaledDeltaTime = static_cast<float>(realDelta);
    deltaTime = static_cast<float>(realDelta * scale);
    // Sums in double of the exact step, so a fixed 0.02 s step reads 0.06 after three frames.
    time += realDelta * scale;
    unscaledTime += realDelta;
    realtimeSinceStartup = unscaledTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = 0.0;
    unscaledTime = 0.0;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
}

}  // namespace peekaboo
