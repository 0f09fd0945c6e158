#pragma once

#include <initializer_list>
#include <vector>

namespace peekaboo {

// One key of a curve: at `time` the curve passes through `value`; the tangents are the slopes
// (value per unit of time) arriving at and leaving the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A cubic Hermite spline through keys sorted by time. Values may leave [0, 1], so a curve used as
// an easing can overshoot or swing below its start. Before the first key and after the last the
// curve holds the end value; an empty curve is 0 everywhere.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts in time order; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    float Evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace peekaboo
