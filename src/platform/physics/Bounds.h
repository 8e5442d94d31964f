#pragma once
// An axis-aligned box in world space.
#include "platform/core/Math.h"

namespace eng {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace eng
