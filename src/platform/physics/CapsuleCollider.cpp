/*
 * Turns a capsule collider into an upright cylinder: a circle in the XZ plane with a bottom and
 * top.
 */
#include "CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace eng {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& b) {
    b.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Range(0, 100000)
        .Field("height", &CapsuleCollider::height)
        .Range(0, 100000);
}

ColliderShape CapsuleCollider::ShapeFrom(const Mat4& m) const {
    WorldFrame f = FrameOf(m, center);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.center = {f.origin.x, f.origin.z};
    s.angle = f.angle;
    // The larger scale wins, so the footprint stays a circle under uneven scaling.
    s.radius = std::fabs(radius) * std::max(f.scaleX, f.scaleZ);
    // Never lower than a ball: radius 0.5 with height 0.6 still gives 0.5.
    float halfY = std::max(std::fabs(height) * f.scaleY * 0.5f, s.radius);
    s.yMin = f.origin.y - halfY;
    s.yMax = f.origin.y + halfY;
    return s;
}

}  // namespace eng
