/*
 * Small value types for positions, rotations, colours and placements, with the arithmetic that
 * joins them. Angles enter and leave in degrees and are turned into radians only around the
 * trigonometric calls. AngleAxis makes the basic quaternion, Euler multiplies three of them, and a
 * Quat then turns vectors directly or goes into Mat4::TRS. Products of both Quat and Mat4 read
 * right to left.
 */
#pragma once
// Vector, quaternion and colour values of the scene. Y is up, Z is forward, X is right (left-handed), so a
// rotation of +90 degrees about Y turns forward (+Z) toward the right (+X). Angles are degrees.
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Compares components exactly, with no tolerance, as the other == operators here do; computed
    // values that should match may differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root where only a comparison is needed; compare it with a squared limit.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // A vector of length 1e-6 or less gives zero instead of a division by almost nothing, so
        // callers can test the result for zero.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the arguments flips the sign: Cross(Up, Forward) is Right, which
// LookRotation relies on.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component; for a single number use operator*.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
// t is not clamped, so values outside [0, 1] run past the ends; pass it through Clamp01 where that
// is unwanted.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// Lerp(2, 10, 0.25) is 2 + 8 * 0.25 = 4.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Needs lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

// A rotation held as (axis * sin(half angle), cos(half angle)); the default is no turn. The
// operators assume unit length and do not restore it, so rounding builds up over long chains of
// products until Normalized() is called. q and -q turn things alike yet compare unequal.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static inline Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation about Z, then X, then Y (the usual order for a Y-up scene), angles in degrees.
    static inline Quat Euler(Vec3 degrees);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    Vec3 EulerAngles() const;  // each in [0, 360)
    // a * b turns by b first, then by a; swapping them generally gives another rotation.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix. For +90 degrees about Y, u = (0, 0.707, 0) and w = 0.707;
    // forward (0,0,1) gives t = (1.414,0,0), and the sum (0,0,1) + (1,0,0) + (0,0,-1) is right
    // (1,0,0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // The conjugate, which undoes the rotation only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    constexpr bool operator==(const Quat&) const = default;
};
// Inline: tweens and transforms turn things every frame.
inline Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // Half the angle, because rotating a vector applies the quaternion twice: +90 degrees about Y
    // stores y = w = 0.707.
    float h = degrees * kDeg2Rad * 0.5f;
    // No turn is common (Euler angles about one axis): sin(+-0) is +-0 and cos(0) is 1, without the calls.
    float s = h == 0.0f ? h : std::sin(h);
    float c = h == 0.0f ? 1.0f : std::cos(h);
    return {n.x * s, n.y * s, n.z * s, c};
}
// The order shows in Euler({90, 90, 0}): forward first tips down to (0,-1,0) about X, and the Y
// turn then leaves it there. With Y first it would end up pointing right.
inline Quat Quat::Euler(Vec3 d) {
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);

// Defaults to opaque white. Clear is black with zero alpha, so fading from White to it darkens the
// colour as well: halfway is 0.5 in all four channels.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Column-major 4x4 matrix, used for world placement and by the renderer.
struct Mat4 {
    // Starts as the identity. Row r of column c is m[c * 4 + r], which puts the translation in
    // m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    // For positions, which the translation moves; MultiplyVector is for directions and offsets,
    // which it must not.
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
};

}  // namespace eng
