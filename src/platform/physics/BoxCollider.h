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
    void ShapeFields(float (&out)[4]) const override {
        out[0] = size.x, out[1] = size.y, out[2] = size.z, out[3] = 0;
    }
};

}  // namespace eng
