#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ringside {

template <class T>
class Class;

// Space is left-handed: x right, y up, z away from the camera. All of these start as zero or identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
                static_cast<float>(a) / 255};
    }
    static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    Vector4 ToVector() const { return {r, g, b, a}; }

    friend bool operator==(const Color&, const Color&) = default;
    friend Color operator*(const Color& p, const Color& q) { return FromVector(p.ToVector() * q.ToVector()); }
};

/// A rectangle from its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static void Describe(Class<Rect>& c);

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Euler angles are degrees, applied about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
/// Each angle comes back in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);

/// The rotation that turns +z to `forward`; identity for a zero vector.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
/// The shortest rotation between two directions.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// Zero for a vector too short to have a direction.
Vector3 Normalized(const Vector3& v);
/// Identity for a quaternion that is no rotation: zero, or not finite.
Quaternion Normalized(const Quaternion& q);

/// Scales, then rotates, then translates.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

/// Not-a-number gives 0.
inline float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// Float to int without undefined behaviour: these saturate, and not-a-number gives 0.
int TruncateToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);

}  // namespace ringside
