/*
 * Builds rotations and placement matrices and takes them apart again. Quaternions and matrices
 * follow the same convention, column vectors with the rightmost factor applied first, so
 * LookRotation, EulerAngles and TRS agree with the products in the header. Rotation inputs are
 * expected to have unit length, except in Normalized, which restores it.
 */
#include "Math.h"

namespace eng {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // Normalized() gives zero for a vector too short to have a direction.
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    // Forward is parallel to up, so the cross product has no direction; with the default up this
    // means looking straight up or down, where world right is still perpendicular.
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root of a quantity well above zero, so the divisions by s stay stable.
    // Forward (1,0,0) gives trace 1, s = 2.83 and y = w = 0.707, a +90 degree turn about Y.
    // Forward (0,0,-1) gives trace -1 and lands in the m11 branch with y = 1, w = 0.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// fmod keeps the sign, so -30 becomes 330. Values that would round to a full turn become 0, which
// keeps the result below 360.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = Clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // Within about 0.8 degrees of straight up or down, Y and Z turn about the same axis. Z is
        // set to 0 and Y takes the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and renormalized.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result lies in 0 to 180.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

// Scales, then rotates, then moves. With t = (5,0,0), +90 degrees about Y and scale 2, the point
// (0,0,1) goes to (0,0,2), (2,0,0) and finally (7,0,0).
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

// The product applies o first, then this matrix.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

// Assumes the bottom row is 0 0 0 1, as TRS leaves it: there is no divide by w.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation but keeps scale, so a unit direction may come back with another
// length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace eng
