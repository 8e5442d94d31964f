#pragma once
// A sphere: a circle in the ground plane, a true sphere for rays and overlaps.
#include "Collider.h"

namespace eng {

template <class T>
class TypeBuilder;

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    static void Describe(TypeBuilder<SphereCollider>& b);

  protected:
    ColliderShape ShapeFrom(const Mat4& localToWorld) const override;
    void ShapeFields(float (&out)[4]) const override { out[0] = radius, out[1] = out[2] = out[3] = 0; }
};

}  // namespace eng
