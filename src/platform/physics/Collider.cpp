#include "Collider.h"

#include <cmath>

#include "PhysicsWorld.h"
#include "PlaneGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

Collider::~Collider() {
    // Objects freed without the engine's destroy path (a scene that was never activated) still leave the
    // world; nobody is told.
    if (_world) _world->Remove(*this, false);
}

int Collider::attachedLayer() const {
    return gameObject().Layer();
}

ColliderShape Collider::WorldShape() const {
    return ShapeFrom(gameObject().transform().LocalToWorld());
}

Bounds Collider::bounds() const {
    ColliderShape s = WorldShape();
    Vec2 lo, hi;
    plane::FootprintBox(s, lo, hi);
    Vec2 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    return {{c.x, s.CenterY(), c.y}, {e.x, (s.yMax - s.yMin) * 0.5f, e.y}};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    return plane::ClosestPoint(WorldShape(), point);
}

void Collider::OnEnable() {
    if (Engine* e = engine()) PhysicsWorld::Of(*e).Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this, true);
}

void Collider::OnEngineDestroy() {
    if (_world) _world->Remove(*this, true);
}

WorldFrame FrameOf(const Mat4& m, Vec3 localCenter) {
    WorldFrame f;
    f.origin = m.MultiplyPoint(localCenter);
    Vec3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0}), az = m.MultiplyVector({0, 0, 1});
    f.scaleX = ax.Length();
    f.scaleY = ay.Length();
    f.scaleZ = az.Length();
    // The object's right axis in the plane gives the yaw; a right axis pointing straight up falls back on
    // the forward axis, which the plane rotation turns to (-sin, cos).
    if (ax.x * ax.x + ax.z * ax.z > 1e-12f)
        f.angle = std::atan2(ax.z, ax.x);
    else
        f.angle = std::atan2(-az.x, az.z);
    return f;
}

}  // namespace eng
