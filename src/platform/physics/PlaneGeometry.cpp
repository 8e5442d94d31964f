/*
 * Answers geometric questions about one ColliderShape at a time: circle penetration and sweeps in
 * the ground plane, rays and closest points in space, and the footprint's bounding box. Nothing is
 * kept between calls. Box queries are turned into the box's own frame, where its sides line up
 * with the axes, and resulting directions are turned back. SweepCircle asks CirclePenetration
 * first, because the segment helpers it then uses expect a start outside the shape.
 */
#include "PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::plane {
namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Takes the cosine and sine of the angle; negating only the sine gives the inverse turn, which is
// how ToLocal and DirToLocal undo a box's angle.
Vec2 Rotate(Vec2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Into and out of a box's own frame.
Vec2 ToLocal(const ColliderShape& s, Vec2 p) {
    return Rotate(p - s.center, std::cos(s.angle), -std::sin(s.angle));
}
Vec2 DirToLocal(const ColliderShape& s, Vec2 v) {
    return Rotate(v, std::cos(s.angle), -std::sin(s.angle));
}
Vec2 DirToWorld(const ColliderShape& s, Vec2 v) {
    return Rotate(v, std::cos(s.angle), std::sin(s.angle));
}
// Zero counts as positive, so a circle centred exactly on the box still gets a direction to leave
// by.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

// Entry of the segment q + t e (t in [0, 1]) into the rectangle [lo, hi], starting outside it.
bool SegmentEntersRect(Vec2 q, Vec2 e, Vec2 lo, Vec2 hi, float& tEnter, Vec2& normal) {
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    Vec2 n;
    const float qs[2] = {q.x, q.y}, es[2] = {e.x, e.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // No movement along this axis: the segment stays between these two faces throughout or
        // never gets there, and dividing would blow up.
        if (std::fabs(es[axis]) < 1e-12f) {
            if (qs[axis] < los[axis] || qs[axis] > his[axis]) return false;
            continue;
        }
        float t1 = (los[axis] - qs[axis]) / es[axis], t2 = (his[axis] - qs[axis]) / es[axis];
        // Moving up the axis enters through the low face, whose normal points down it.
        float sign = es[axis] > 0 ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // The segment is inside only once it has passed the entry face of both axes, so the latest
        // entry wins. From (-3, 0) moving (4, 0) into [-1, 1] squared, x gives 0.5 and 1, hence t
        // = 0.5 with normal (-1, 0).
        if (t1 > tMin) {
            tMin = t1;
            n = axis == 0 ? Vec2{sign, 0} : Vec2{0, sign};
        }
        tMax = std::min(tMax, t2);
    }
    // A negative tMin covers a start already inside, a rectangle left behind and a segment of no
    // length, whose tMin is still minus infinity.
    if (tMin > tMax || tMin < 0 || tMin > 1) return false;
    tEnter = tMin;
    normal = n;
    return true;
}

// Entry of the segment into a circle it starts outside of, only while approaching.
bool SegmentEntersCircle(Vec2 q, Vec2 e, Vec2 c, float r, float& t, Vec2& normal) {
    Vec2 m = q - c;
    float b = Dot(m, e), cc = Dot(m, m) - r * r;
    // A start exactly on the rim passes when heading inward and hits at t = 0; sliding along the
    // tangent or leaving is no entry.
    if (cc < 0 || b >= 0) return false;
    float a = Dot(e, e);
    if (a < 1e-12f) return false;
    float disc = b * b - a * cc;
    if (disc < 0) return false;
    float hitT = (-b - std::sqrt(disc)) / a;
    if (hitT < 0 || hitT > 1) return false;
    Vec2 at = m + e * hitT;
    float len = at.Length();
    normal = len > 1e-9f ? at / len : Vec2{1, 0};
    t = hitT;
    return true;
}

}  // namespace

// The normal points from the shape towards the circle, so moving p by normal * depth just
// separates them. Mere contact returns false: radii 0.5 and 1 at distance 1.5 do not penetrate, at
// 1.2 the depth is 0.3. On false, depth and normal are left unset.
bool CirclePenetration(Vec2 p, float r, const ColliderShape& s, float& depth, Vec2& normal) {
    if (s.kind != ColliderShape::Kind::Box) {
        Vec2 m = p - s.center;
        float dist = m.Length(), reach = r + s.radius;
        if (dist >= reach) return false;
        depth = reach - dist;
        normal = dist > 1e-9f ? m / dist : Vec2{1, 0};
        return true;
    }
    Vec2 q = ToLocal(s, p);
    // Clamping leaves a point inside the box unchanged, so a zero distance below means the centre
    // is inside.
    Vec2 closest{std::clamp(q.x, -s.half.x, s.half.x), std::clamp(q.y, -s.half.y, s.half.y)};
    Vec2 diff = q - closest;
    float dist = diff.Length();
    Vec2 local;
    if (dist > 1e-9f) {
        if (dist >= r) return false;
        depth = r - dist;
        local = diff / dist;
    } else {
        // The centre is inside the box: leave by the nearest face.
        float dx = s.half.x - std::fabs(q.x), dy = s.half.y - std::fabs(q.y);
        // With half extents (2, 1), q = (1.5, 0) and r = 0.5, dx is 0.5 and dy is 1, so it leaves
        // along +x with depth 1.
        if (dx < dy) {
            depth = r + dx;
            local = {Sign(q.x), 0};
        } else {
            depth = r + dy;
            local = {0, Sign(q.y)};
        }
    }
    normal = DirToWorld(s, local);
    return true;
}

bool SweepCircle(Vec2 p, float r, Vec2 d, const ColliderShape& s, SweepHit& hit) {
    float depth;
    Vec2 n;
    if (CirclePenetration(p, r, s, depth, n)) {
        // An overlapping circle is stopped at once only when it moves deeper; moving out or
        // sideways is let through, so it can work itself free.
        if (Dot(d, n) >= 0) return false;
        hit = {0, n};
        return true;
    }
    if (s.kind != ColliderShape::Kind::Box) {
        float t;
        if (!SegmentEntersCircle(p, d, s.center, r + s.radius, t, n)) return false;
        hit = {t, n};
        return true;
    }
    // The box grown by r with rounded corners is two crossed rectangles and four corner circles; the first
    // entry into any of them is the first contact.
    Vec2 q = ToLocal(s, p), e = DirToLocal(s, d), h = s.half;
    // Contact times are fractions of d from 0 to 1, so 2 stands for no contact yet.
    float best = 2;
    Vec2 bestN;
    float t;
    if (SegmentEntersRect(q, e, {-(h.x + r), -h.y}, {h.x + r, h.y}, t, n) && t < best) best = t, bestN = n;
    if (SegmentEntersRect(q, e, {-h.x, -(h.y + r)}, {h.x, h.y + r}, t, n) && t < best) best = t, bestN = n;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the counter picks the x side and bit 1 the y side, giving all four corners.
        Vec2 c{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y};
        if (SegmentEntersCircle(q, e, c, r, t, n) && t < best) best = t, bestN = n;
    }
    if (best > 1) return false;
    hit = {best, DirToWorld(s, bestN)};
    return true;
}

namespace {
// Slab interval of origin + t dir against [lo, hi] along one axis; false when the ray misses it.
bool Slab(float o, float d, float lo, float hi, float& tMin, float& tMax, int axis, int& enterAxis,
          float& enterSign) {
    // A ray parallel to the slab leaves the interval and entry axis as they were.
    if (std::fabs(d) < 1e-12f) return o >= lo && o <= hi;
    float t1 = (lo - o) / d, t2 = (hi - o) / d, sign = d > 0 ? -1.0f : 1.0f;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tMin) {
        tMin = t1;
        enterAxis = axis;
        enterSign = sign;
    }
    tMax = std::min(tMax, t2);
    return tMin <= tMax;
}
}  // namespace

// dir must have unit length: t is returned as a distance, and the sphere's quadratic leaves out
// the squared length of dir.
bool RayCast(Vec3 origin, Vec3 dir, float maxDistance, const ColliderShape& s, float& distance,
             Vec3& normal) {
    const float inf = std::numeric_limits<float>::infinity();
    if (s.kind == ColliderShape::Kind::Sphere) {
        Vec3 c{s.center.x, s.CenterY(), s.center.y};
        Vec3 m = origin - c;
        float b = eng::Dot(m, dir), cc = eng::Dot(m, m) - s.radius * s.radius;
        if (cc <= 0) {
            distance = 0;
            normal = -dir;
            return true;
        }
        if (b >= 0) return false;
        float disc = b * b - cc;
        if (disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = (m + dir * t).Normalized();
        return true;
    }
    float tMin = -inf, tMax = inf, sign = 0;
    int axis = -1;
    Vec3 localNormal;
    if (s.kind == ColliderShape::Kind::Box) {
        // The plane's y is the scene's z, so q.y and e.y go to axis 2 and height to axis 1.
        Vec2 q = ToLocal(s, {origin.x, origin.z}), e = DirToLocal(s, {dir.x, dir.z});
        if (!Slab(q.x, e.x, -s.half.x, s.half.x, tMin, tMax, 0, axis, sign)) return false;
        if (!Slab(origin.y, dir.y, s.yMin, s.yMax, tMin, tMax, 1, axis, sign)) return false;
        if (!Slab(q.y, e.y, -s.half.y, s.half.y, tMin, tMax, 2, axis, sign)) return false;
        if (axis == 0) localNormal = {sign, 0, 0};
        if (axis == 1) localNormal = {0, sign, 0};
        if (axis == 2) localNormal = {0, 0, sign};
        Vec2 nw = DirToWorld(s, {localNormal.x, localNormal.z});
        localNormal = {nw.x, localNormal.y, nw.y};
    } else {
        // Upright cylinder: the circle in the plane, then the vertical slab.
        Vec2 m{origin.x - s.center.x, origin.z - s.center.y}, e{dir.x, dir.z};
        float a = Dot(e, e), b = Dot(m, e), cc = Dot(m, m) - s.radius * s.radius;
        // A vertical ray never crosses the side, so only the caps can bound it, provided it runs
        // within the circle.
        if (a < 1e-12f) {
            if (cc > 0) return false;
        } else {
            float disc = b * b - a * cc;
            if (disc < 0) return false;
            float root = std::sqrt(disc);
            tMin = (-b - root) / a;
            tMax = (-b + root) / a;
            Vec2 at = m + e * tMin;
            float len = at.Length();
            if (len > 1e-9f) localNormal = {at.x / len, 0, at.y / len};
        }
        if (!Slab(origin.y, dir.y, s.yMin, s.yMax, tMin, tMax, 1, axis, sign)) return false;
        // The side normal stands unless the ray reaches the cap's plane after entering the circle;
        // only then did Slab set axis to 1.
        if (axis == 1) localNormal = {0, sign, 0};
    }
    // The volume lies wholly behind the origin. If only the entry is behind, the ray starts inside
    // and hits at distance 0, facing back along itself.
    if (tMax < 0) return false;
    if (tMin <= 0) {
        distance = 0;
        normal = -dir;
        return true;
    }
    if (tMin > maxDistance) return false;
    distance = tMin;
    normal = localNormal;
    return true;
}

// A point inside comes back as itself, up to rounding for a turned box, so OverlapSphere measures
// no distance for it.
Vec3 ClosestPoint(const ColliderShape& s, Vec3 p) {
    if (s.kind == ColliderShape::Kind::Sphere) {
        Vec3 c{s.center.x, s.CenterY(), s.center.y};
        Vec3 m = p - c;
        float len = m.Length();
        return len <= s.radius ? p : c + m * (s.radius / len);
    }
    float y = std::clamp(p.y, s.yMin, s.yMax);
    if (s.kind == ColliderShape::Kind::Box) {
        Vec2 q = ToLocal(s, {p.x, p.z});
        Vec2 local{std::clamp(q.x, -s.half.x, s.half.x), std::clamp(q.y, -s.half.y, s.half.y)};
        Vec2 w = s.center + DirToWorld(s, local);
        return {w.x, y, w.y};
    }
    Vec2 m{p.x - s.center.x, p.z - s.center.y};
    float len = m.Length();
    Vec2 w = len <= s.radius ? Vec2{p.x, p.z} : s.center + m * (s.radius / len);
    return {w.x, y, w.y};
}

void FootprintBox(const ColliderShape& s, Vec2& lo, Vec2& hi) {
    Vec2 ext{s.radius, s.radius};
    if (s.kind == ColliderShape::Kind::Box) {
        // Each axis adds up what both half extents project onto it: half (2, 1) turned by a
        // quarter gives an extent of (1, 2).
        float c = std::fabs(std::cos(s.angle)), sn = std::fabs(std::sin(s.angle));
        ext = {c * s.half.x + sn * s.half.y, sn * s.half.x + c * s.half.y};
    }
    lo = s.center - ext;
    hi = s.center + ext;
}

}  // namespace eng::plane
