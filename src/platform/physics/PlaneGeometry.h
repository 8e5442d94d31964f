#pragma once
// Exact tests of circles, rays and points against collider shapes. The character motion and the queries of
// the physics world use them directly, so they work at any moment, not only inside a fixed step.
#include "ColliderShape.h"

namespace eng::plane {

struct SweepHit {
    float t = 0;  // fraction of the motion travelled before contact, in [0, 1]
    Vec2 normal;  // unit, pointing from the shape toward the circle
};

// First contact of a circle of radius r moving from p by d with the shape's footprint. A circle that already
// overlaps the footprint hits at t = 0 if it moves further in and passes freely if it moves out.
bool SweepCircle(Vec2 p, float r, Vec2 d, const ColliderShape& s, SweepHit& hit);

// How deep a circle overlaps the footprint and the unit direction that pushes it out.
bool CirclePenetration(Vec2 p, float r, const ColliderShape& s, float& depth, Vec2& normal);

// First hit of a ray (unit direction) within maxDistance with the shape's volume. A ray that starts inside
// hits at distance 0 with the normal against its direction.
bool RayCast(Vec3 origin, Vec3 dir, float maxDistance, const ColliderShape& s, float& distance, Vec3& normal);

// The point of the shape's volume nearest to p (p itself when inside).
Vec3 ClosestPoint(const ColliderShape& s, Vec3 p);

// The plane rectangle that holds the footprint.
void FootprintBox(const ColliderShape& s, Vec2& lo, Vec2& hi);

}  // namespace eng::plane
