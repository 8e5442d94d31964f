/*
 * Registers a box or cylinder with the engine's navigation world while enabled, marks that world
 * dirty when reshaped, and appends the shape under its object's transform.
 */
#include "NavObstacle.h"

#include "NavGeometry.h"
#include "NavWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

NavObstacle::~NavObstacle() {
    if (_world) _world->RemoveObstacle(this);
}

void NavObstacle::SetBox(Vec3 center, Vec3 size) {
    _center = center;
    _size = size;
    // A zero radius makes AppendTo emit a box, even after an earlier SetCylinder.
    _radius = 0;
    if (_world) _world->MarkDirty();
}

void NavObstacle::SetCylinder(Vec3 center, float radius, float height) {
    _center = center;
    _radius = radius;
    _size = {radius * 2, height, radius * 2};
    if (_world) _world->MarkDirty();
}

void NavObstacle::AppendTo(NavGeometry& geometry) const {
    Mat4 m = transform().LocalToWorld();
    if (_radius > 0)
        geometry.AddCylinder(m, _center, _radius, _size.y);
    else
        geometry.AddBox(m, _center, _size);
}

void NavObstacle::OnEnable() {
    if (_world) return;
    Engine* e = engine();
    if (!e) return;
    _world = &NavWorld::Of(*e);
    _world->AddObstacle(this);
}

void NavObstacle::OnDisable() {
    if (!_world) return;
    _world->RemoveObstacle(this);
    // Null lets a later OnEnable register again and keeps the destructor from removing it twice.
    _world = nullptr;
}

}  // namespace eng
