/*
 * Provides plain value types with inline arithmetic and no shared state. Vector2 and Vector3
 * convert into each other implicitly, so either can be passed where the other is expected, but a
 * trip through Vector2 resets z to 0. Interpolation clamps its factor to 0..1 unless the name says
 * otherwise.
 */
#pragma once
// Small value types shared by the engine and the game: vectors in the x-y
// plane (z kept for transforms), colours, and the float helpers game code uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace flail {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

// Declared ahead because Vector2 has a constructor taking a Vector3; that constructor's body has
// to wait until Vector3 is complete.
struct Vector3;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v);  // drops z

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, with no tolerance, so results of different calculations may
    // differ by a rounding error.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths: to test for a length under 5, compare
    // this with 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 0.00001 or less normalise to zero.
    Vector2 normalized() const {
        // The cutoff also avoids dividing by zero. For (3, 4) the length is 5 and the result (0.6,
        // 0.8).
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        float m = magnitude();
        // Same cutoff as in Vector2, but z counts towards the length, so the x-y part of the
        // result can be shorter than 1.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Four floats 0..1: red, green, blue, alpha.
struct Color {
    // Alpha starts at 1, so a default Color is opaque black, not the transparent clear().
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        // Without the clamp, a factor outside 0..1 would push channels past the two end colours.
        // Alpha is blended like the other channels.
        t = std::clamp(t, 0.f, 1.f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Four 8-bit channels, for the few places that use them.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // Dividing by 255 maps the full channel to exactly 1; 128 becomes about 0.502.
    constexpr Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

namespace Mathf {
// Requires lo <= hi, as std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates beyond the ends: from 10 to 20 with t = 1.5 this gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot and jitter around it: from
    // 9 towards 10 with a step of 3 gives 10, from 0 it gives 3. A negative maxDelta moves away
    // from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 for values near 1000. The tiny
    // floor is needed because the comparison is strict: two zeros would otherwise not count as
    // equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float deg) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction of a full
    // turn is enough: 190 becomes -170, and -540 becomes -180, then 180.
    deg = std::fmod(deg, 360.f);
    if (deg > 180.f) deg -= 360.f;
    if (deg <= -180.f) deg += 360.f;
    return deg;
}
}  // namespace Mathf

inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

}  // namespace flail
