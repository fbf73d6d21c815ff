/*
 * A plain value type: binary operators return new vectors, while the compound ones change the
 * vector in place. Normalized, Distance and ClampMagnitude all rest on Magnitude, which takes a
 * square root; SqrMagnitude avoids it, so compare it with a squared length.
 */
#pragma once
// Two-component float vector, used for screen points, canvas positions and planar maths.
#include <cmath>

namespace rf {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both components, with no tolerance for rounding.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; a zero or near-zero vector gives the zero vector.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Shortens v only when it is too long and keeps its direction: (6, 8) with a limit of 5
    // becomes (3, 4). The m > 0 test prevents a division by zero when the limit is negative.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float m = v.Magnitude();
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace rf
