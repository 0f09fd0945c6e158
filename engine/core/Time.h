#pragma once

#include "engine/core/RunState.h"

namespace peekaboo {

// Frame timing. The engine advances it once per frame; game code reads it and may set timeScale
// and targetFrameRate. Game time stops at time scale 0, real time goes on.
struct Time {
    static inline float deltaTime = 0.0f;          // scaled frame time
    static inline float unscaledDeltaTime = 0.0f;  // real frame time
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;          // game time since start
    static inline double unscaledTime = 0.0;  // real time since start
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;  // -1: as fast as the platform likes

    // Called by the engine at the start of a frame with the real time that passed.
    static void Advance(double realDelta);
    static void Reset();
};

// The clock starts again at zero.
inline const RunState::Entry kTimeRunState{"Time", [] { Time::Reset(); }};

}  // namespace peekaboo
