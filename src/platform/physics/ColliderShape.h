#pragma once
// A collider's volume in world space as the physics sees it: a footprint in the ground plane (scene x,z as
// plane x,y) with a vertical extent.
#include "platform/core/Math.h"

namespace eng {

struct ColliderShape {
    enum class Kind {
        Box,       // oriented rectangle in the plane, flat top and bottom
        Sphere,    // circle in the plane; a true sphere for rays and overlaps
        Cylinder,  // circle in the plane, flat top and bottom (upright capsules)
    };
    Kind kind = Kind::Box;
    Vec2 center;       // plane position (scene x, z)
    float angle = 0;   // radians, counter-clockwise in the plane (a yaw of +90 degrees is -pi/2 here)
    Vec2 half;         // Box: half extents along its own plane axes
    float radius = 0;  // Sphere, Cylinder
    float yMin = 0, yMax = 0;

    float CenterY() const { return (yMin + yMax) * 0.5f; }
};

}  // namespace eng
