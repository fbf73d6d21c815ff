/*
 * Builds rotations from angles, axes and directions, measures and blends them, and reads them back
 * as Euler angles. LookRotation makes three perpendicular unit axes and hands them to FromBasis;
 * RotateTowards sizes its step with Angle and takes it with SlerpUnclamped, which Slerp also uses
 * after clamping t. Directions too short to normalise give identity instead of NaN.
 */
#include "core/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "core/MathUtil.h"

namespace rf {

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    float hp = pitch * kDeg2Rad * 0.5f, hy = yaw * kDeg2Rad * 0.5f, hr = roll * kDeg2Rad * 0.5f;
    Quaternion qx{std::sin(hp), 0, 0, std::cos(hp)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hr), std::cos(hr)};
    // EulerAngles undoes exactly this product order, so the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Normalized returns an exact zero vector for tiny input, so comparing with 0 is enough.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float h = angle * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Each branch divides by a component known to be large, so s stays away from zero. A half turn
// about y has trace -1 and m11 = 1, so the third branch runs with s = 4 and gives y = 1.
static Quaternion FromBasis(Vector3 xa, Vector3 ya, Vector3 za) {
    // Columns are the rotated axes; standard matrix-to-quaternion conversion.
    float m00 = xa.x, m01 = ya.x, m02 = za.x;
    float m10 = xa.y, m11 = ya.y, m12 = za.y;
    float m20 = xa.z, m21 = ya.z, m22 = za.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // The order matters: up × forward is right, and swapping them would mirror the basis.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Also reached when `up` is zero. The 0.9 test keeps the helper axis from being nearly
    // parallel to f.
    if (r.SqrMagnitude() == 0.0f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
        r = Vector3::Cross(f, r).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, so turn 180 degrees about
    // an axis perpendicular to a. Right serves unless a lies along x, then Up does.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (a × b, 1 + d) is a multiple of the half-angle quaternion, so normalising suffices: at 90
    // degrees both parts have length 1 and become 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // With a non-negative limit this also catches angle 0 before the division below. A 90 degree
    // gap with a limit of 30 gives t = 1/3.
    if (angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to 0, so blend linearly and renormalise.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of q = Ry * Rx * Rz; read pitch from m12, then yaw and roll.
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
    // -m12 is the sine of pitch; rounding can push it past 1, where asin gives NaN.
    float sp = std::clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Near ±90 degrees of pitch, yaw and roll turn about the same axis and cannot be told apart,
    // so yaw takes the whole turn and roll is 0.
    if (std::fabs(sp) > 0.99999f) {
        pitch = std::asin(sp);
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    } else {
        pitch = std::asin(sp);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {WrapAngle360(pitch * kRad2Deg), WrapAngle360(yaw * kRad2Deg), WrapAngle360(roll * kRad2Deg)};
}

}  // namespace rf
