/*
 * Implements rotations, normalizing and float-to-int conversion on top of glm. Degenerate input
 * gets a defined result instead of spreading not-a-number: the `Normalized` functions fall back to
 * zero or identity, and the rotation builders test for or rely on that.
 */
#include "engine/core/Math.h"

#include <climits>
#include <cmath>

#include "engine/core/Class.h"

namespace ringside {
namespace {

// Takes an angle from `atan2`, so one added turn is enough: -90 becomes 270.
float WrapDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    // Rounding noise just below zero would otherwise read as almost a full turn.
    if (degrees < -1e-4f) return degrees + 360;
    return std::max(degrees, 0.f);
}

Vector3 AnyPerpendicular(const Vector3& unit) {
    // Crossing with a nearly parallel axis would give almost zero, so x replaces z when `unit`
    // lies close to z.
    return Normalized(glm::cross(unit, std::abs(unit.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0)));
}

}  // namespace

void Rect::Describe(Class<Rect>& c) {
    c.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

Quaternion FromEuler(const Vector3& degrees) {
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::mat3 m = glm::mat3_cast(Normalized(rotation));
    const float sinX = -m[2][1];
    // Never negative, so x stays within a quarter turn of level: (100, 0, 0) comes back as (80,
    // 180, 180), the same rotation.
    const float cosX = std::hypot(m[0][1], m[1][1]);
    const float x = WrapDegrees(std::atan2(sinX, cosX));
    // Looking straight up or down, y and z turn about the same axis; y takes all of it.
    if (cosX < 1e-4f) return {x, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3()) return {};
    const Vector3 x = Normalized(glm::cross(up, z));
    // `up` is parallel to `forward` or zero and fixes no sideways axis.
    if (x == Vector3()) return FromToRotation({0, 0, 1}, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite directions the formula below vanishes; w = 0 makes a half turn.
    if (cosine < -0.999999f) return {0, AnyPerpendicular(a)};
    // Normalizing halves the angle: at 90 degrees, w goes from 1 to 0.707, the cosine of 45.
    return Normalized(Quaternion(1 + cosine, glm::cross(a, b)));
}

Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f && std::isfinite(length) ? v / length : Vector3();
}

Quaternion Normalized(const Quaternion& q) {
    const float squared = glm::dot(q, q);
    if (std::abs(squared - 1) < 1e-6f) return q;
    return squared > 1e-12f && std::isfinite(squared) ? q / std::sqrt(squared) : Quaternion();
}

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

int TruncateToInt(double value) {
    // Clamping would pass not-a-number on to the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

}  // namespace ringside
