#pragma once

#include <numbers>

// Space conventions of the whole game (see docs/architecture.md):
// X right, Y up, Z forward; degrees in every interface. A positive yaw turns +Z towards +X, a
// positive pitch tilts the view down. A rotation is yaw * pitch * roll (roll applied first).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace peekaboo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;  // 180 / pi, rounded as the stored angles were made

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};

// Euler angles in degrees: x = pitch, y = yaw, z = roll.
Quat Euler(float pitch, float yaw, float roll);
inline Quat Euler(const Vec3& e) {
    return Euler(e.x, e.y, e.z);
}
// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
Quat YawRotation(float yaw);
// The yaw of the rotation's forward projected on the ground, in [0, 360).
float Yaw(const Quat& q);
// +Z on forward, +Y as near to up as forward allows; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
// Angle between two vectors in degrees, in [0, 180].
float Angle(const Vec3& a, const Vec3& b);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// The shortest difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpAngle(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);  // zero stays zero
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);
float Distance(const Vec3& a, const Vec3& b);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
bool Approximately(float a, float b);

// Translation * rotation * scale.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
Vec3 MultiplyPoint(const Mat4& m, const Vec3& p);
Vec3 MultiplyVector(const Mat4& m, const Vec3& v);

}  // namespace math
}  // namespace peekaboo
