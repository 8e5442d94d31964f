#include "NavObstacle.h"

#include "NavGeometry.h"
#include "NavWorld.h"
#include "platform/core/GameObject.h"

namespace eng {

NavObstacle::~NavObstacle() {
    if (_registered) NavWorld::Get().RemoveObstacle(this);
}

void NavObstacle::SetBox(Vec3 center, Vec3 size) {
    _center = center;
    _size = size;
    _radius = 0;
    if (_registered) NavWorld::Get().MarkDirty();
}

void NavObstacle::SetCylinder(Vec3 center, float radius, float height) {
    _center = center;
    _radius = radius;
    _size = {radius * 2, height, radius * 2};
    if (_registered) NavWorld::Get().MarkDirty();
}

void NavObstacle::AppendTo(NavGeometry& geometry) const {
    Mat4 m = transform().LocalToWorld();
    if (_radius > 0)
        geometry.AddCylinder(m, _center, _radius, _size.y);
    else
        geometry.AddBox(m, _center, _size);
}

void NavObstacle::OnEnable() {
    if (_registered) return;
    _registered = true;
    NavWorld::Get().AddObstacle(this);
}

void NavObstacle::OnDisable() {
    if (!_registered) return;
    _registered = false;
    NavWorld::Get().RemoveObstacle(this);
}

}  // namespace eng
