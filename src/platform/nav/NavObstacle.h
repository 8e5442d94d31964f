#pragma once
// A solid piece characters walk around: a box of `size` around `center` (local units of its object), or an
// upright cylinder of `radius` and height `size.y` when `radius` is above 0. Counts while its object is
// active.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class NavWorld;

struct NavGeometry;

class NavObstacle : public Component {
  public:
    NavObstacle() = default;
    ~NavObstacle() override;

    Vec3 Center() const { return _center; }
    Vec3 Size() const { return _size; }
    float Radius() const { return _radius; }
    void SetBox(Vec3 center, Vec3 size);
    void SetCylinder(Vec3 center, float radius, float height);
    void AppendTo(NavGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavObstacle>& b) {
        b.Field("center", &NavObstacle::_center)
            .Field("size", &NavObstacle::_size)
            .Field("radius", &NavObstacle::_radius);
    }

  private:
    Vec3 _center{0, 0.5f, 0};
    Vec3 _size{1, 1, 1};
    float _radius = 0;
    NavWorld* _world = nullptr;  // the world it is part of
};

}  // namespace eng
