#include "engine/core/Time.h"

#include <algorithm>

namespace peekaboo {

void Time::Advance(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    float scale = std::max(0.0f, timeScale);
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * scale;
    time += deltaTime;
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
