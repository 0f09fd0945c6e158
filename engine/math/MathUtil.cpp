/*
 * Rotation, angle, easing and matrix helpers on top of glm. Angles are in degrees at the interface
 * and turned into radians only around the glm and trigonometric calls. Many functions test for
 * tiny lengths or clamp a cosine first, because a zero division or an acos just outside its range
 * would spread NaN into poses.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace peekaboo::math {

// The axis may have any length but zero, as it is normalized here.
Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(float pitch, float yaw, float roll) {
    // Quaternion products apply from right to left: roll first, then pitch, then yaw.
    return AngleAxis(yaw, kUp) * AngleAxis(pitch, kRight) * AngleAxis(roll, kForward);
}

Quat YawRotation(float yaw) {
    return AngleAxis(yaw, kUp);
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round to exactly 360 when
    // added, which the next check turns into 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
    // R = Ry(yaw) Rx(pitch) Rz(roll); read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]. Row 1, column 2 holds -sin(pitch).
    float sp = -m[2][1];
    sp = std::clamp(sp, -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw = 0;
    float roll = 0;
    // Up to about 89.7 degrees of pitch, yaw and roll can be told apart. Beyond that only their
    // combination is left: pitch 90, yaw 50, roll 20 reads back as 90, 30, 0.
    if (std::abs(sp) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

float Yaw(const Quat& q) {
    Vec3 f = q * kForward;
    // A forward that points straight up or down has no heading, so the yaw comes from the matrix
    // instead.
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return EulerAngles(q).y;
    return Wrap360(std::atan2(f.x, f.z) * kRad2Deg);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (SqrMagnitude(forward) < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward is parallel to up: any right perpendicular to forward will do.
        Vec3 alt = std::abs(f.x) < 0.9f ? kRight : kForward;
        // Removes the part of alt that lies along f. The 0.9 test picks an axis that is not itself
        // nearly parallel to f.
        r = alt - f * glm::dot(alt, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle, hence the doubling below; rotations less than about 0.16 degrees apart count
    // as equal.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    // The share of the way to go: 30 of 90 degrees gives a third, and the cap at 1 prevents
    // overshoot.
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

float Angle(const Vec3& a, const Vec3& b) {
    float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0.0f;
    float d = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    Vec3 c = glm::cross(from, to);
    // Positive when the turn follows the axis by the cross product: z to x about y is +90.
    // Opposite vectors give +180.
    float sign = glm::dot(axis, c) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -90 with length 360 gives 270. The clamp catches
    // rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the short way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = Magnitude(d);
    // Returns the target itself when it is in reach, so repeated calls arrive exactly.
    if (len <= maxDelta || len < 1e-12f) return target;
    return current + d / len * maxDelta;
}

// Moves like a critically damped spring, with e as an approximation of exp(-x). The caller keeps
// velocity between calls, as it carries the motion over.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // Aims at a nearer target when the speed limit applies: from 0 to 100 with maxSpeed 10 and
    // smoothTime 0.5, the change is cut to 5 and the target becomes 5.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the real target from either side; the result then
    // stops on it.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

float Magnitude(const Vec3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
Vec3 Normalized(const Vec3& v) {
    float len = Magnitude(v);
    return len > 1e-5f ? v / len : Vec3(0);
}
Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}
Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    float sq = glm::dot(v, v);
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}
float Distance(const Vec3& a, const Vec3& b) {
    return Magnitude(a - b);
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = SqrMagnitude(normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length allows a normal of any length: (1,2,0) with normal (0,2,0)
    // gives (1,0,0).
    return v - normal * (glm::dot(v, normal) / sq);
}
bool Approximately(float a, float b) {
    // The tolerance is relative for values above 8 and a fixed 0.000008 below that, so numbers
    // near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Points are scaled first, then rotated, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}
Vec3 MultiplyPoint(const Mat4& m, const Vec3& p) {
    Vec4 r = m * Vec4(p, 1.0f);
    return Vec3(r) / (r.w != 0.0f ? r.w : 1.0f);
}
Vec3 MultiplyVector(const Mat4& m, const Vec3& v) {
    // With w at 0 the translation drops out; rotation and scale still apply.
    return Vec3(m * Vec4(v, 0.0f));
}

}  // namespace peekaboo::math
