#pragma once
// A walkable floor piece: a rectangle of `size` (local x by local z) centred on its object, in the object's
// local ground plane. Counts while its object is active.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class NavWorld;

struct NavGeometry;

class NavSurface : public Component {
  public:
    NavSurface() = default;
    ~NavSurface() override;

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    void AppendTo(NavGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavSurface>& b) { b.Field("size", &NavSurface::_size); }

  private:
    Vec2 _size{10, 10};
    NavWorld* _world = nullptr;  // the world it is part of
};

}  // namespace eng
