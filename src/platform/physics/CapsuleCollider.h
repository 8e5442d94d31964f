#pragma once
// An upright capsule: a circle of its radius in the ground plane over its height (flat ends for rays).
#include "Collider.h"

namespace eng {

template <class T>
class TypeBuilder;

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;

    static void Describe(TypeBuilder<CapsuleCollider>& b);

  protected:
    ColliderShape ShapeFrom(const Mat4& localToWorld) const override;
    void ShapeFields(float (&out)[4]) const override {
        out[0] = radius, out[1] = height, out[2] = out[3] = 0;
    }
};

}  // namespace eng
