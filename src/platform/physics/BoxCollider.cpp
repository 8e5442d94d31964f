/*
 * Turns a box collider into a rectangle in the XZ plane, rotated by the frame's angle, with a
 * level bottom and top.
 */
#include "BoxCollider.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace eng {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("size", &BoxCollider::size)
        .Range(0, 100000);
}

ColliderShape BoxCollider::ShapeFrom(const Mat4& m) const {
    WorldFrame f = FrameOf(m, center);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = {f.origin.x, f.origin.z};
    s.angle = f.angle;
    // Half extents: size 2 at scale 3 gives 3. A negative size counts as its positive counterpart.
    s.half = {std::fabs(size.x) * f.scaleX * 0.5f, std::fabs(size.z) * f.scaleZ * 0.5f};
    float halfY = std::fabs(size.y) * f.scaleY * 0.5f;
    s.yMin = f.origin.y - halfY;
    s.yMax = f.origin.y + halfY;
    return s;
}

}  // namespace eng
