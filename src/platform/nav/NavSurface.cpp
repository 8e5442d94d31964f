#include "NavSurface.h"

#include "NavGeometry.h"
#include "NavWorld.h"
#include "platform/core/GameObject.h"

namespace eng {

NavSurface::~NavSurface() {
    if (_registered) NavWorld::Get().RemoveSurface(this);
}

void NavSurface::SetSize(Vec2 size) {
    _size = size;
    if (_registered) NavWorld::Get().MarkDirty();
}

void NavSurface::AppendTo(NavGeometry& geometry) const {
    Mat4 m = transform().LocalToWorld();
    float hx = _size.x * 0.5f, hz = _size.y * 0.5f;
    geometry.AddFloorQuad(m.MultiplyPoint({-hx, 0, -hz}), m.MultiplyPoint({hx, 0, -hz}),
                          m.MultiplyPoint({hx, 0, hz}), m.MultiplyPoint({-hx, 0, hz}));
}

void NavSurface::OnEnable() {
    if (_registered) return;
    _registered = true;
    NavWorld::Get().AddSurface(this);
}

void NavSurface::OnDisable() {
    if (!_registered) return;
    _registered = false;
    NavWorld::Get().RemoveSurface(this);
}

}  // namespace eng
