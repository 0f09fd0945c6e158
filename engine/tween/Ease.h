#pragma once

namespace peekaboo {

// Named easing shapes: each maps normalised time t in [0, 1] to progress, 0 at t = 0 and 1 at t = 1.
// OutQuad is what a tween uses unless told otherwise.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress for t; t outside [0, 1] is clamped first.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace peekaboo
