/*
 * Flattens a sphere and its local-to-world matrix into a circle over x and z with a height span.
 */
#include "SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace eng {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &SphereCollider::radius)
        .Range(0, 100000);
}

ColliderShape SphereCollider::ShapeFrom(const Mat4& m) const {
    WorldFrame f = FrameOf(m, center);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = {f.origin.x, f.origin.z};
    s.angle = f.angle;
    // The largest axis scale counts: scales 1, 2 and 3 turn radius 0.5 into 1.5.
    s.radius = std::fabs(radius) * std::max({f.scaleX, f.scaleY, f.scaleZ});
    s.yMin = f.origin.y - s.radius;
    s.yMax = f.origin.y + s.radius;
    return s;
}

}  // namespace eng
