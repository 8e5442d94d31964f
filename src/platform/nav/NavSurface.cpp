/*
 * Adds a rectangle of floor to the engine's NavWorld while enabled; `_world` is set only between
 * OnEnable and OnDisable, and the destructor takes out a surface still listed, since the world
 * holds plain pointers.
 */
#include "NavSurface.h"

#include "NavGeometry.h"
#include "NavWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

NavSurface::~NavSurface() {
    if (_world) _world->RemoveSurface(this);
}

void NavSurface::SetSize(Vec2 size) {
    _size = size;
    if (_world) _world->MarkDirty();
}

// Half sizes reach out from the centre: a 10 by 4 surface has local corners at x ±5, z ±2.
void NavSurface::AppendTo(NavGeometry& geometry) const {
    Mat4 m = transform().LocalToWorld();
    float hx = _size.x * 0.5f, hz = _size.y * 0.5f;
    geometry.AddFloorQuad(m.MultiplyPoint({-hx, 0, -hz}), m.MultiplyPoint({hx, 0, -hz}),
                          m.MultiplyPoint({hx, 0, hz}), m.MultiplyPoint({-hx, 0, hz}));
}

void NavSurface::OnEnable() {
    if (_world) return;
    Engine* e = engine();
    if (!e) return;
    _world = &NavWorld::Of(*e);
    _world->AddSurface(this);
}

void NavSurface::OnDisable() {
    if (!_world) return;
    _world->RemoveSurface(this);
    _world = nullptr;
}

}  // namespace eng
