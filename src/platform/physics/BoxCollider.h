#pragma once
// A box: its footprint turns with the object's yaw; its top and bottom stay level.
#include "Collider.h"

namespace eng {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::One();

    static void Describe(TypeBuilder<BoxCollider>& b);

  protected:
    ColliderShape ShapeFrom(const Mat4& localToWorld) const override;
};

}  // namespace eng
