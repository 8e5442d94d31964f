#pragma once
// What a ray cast found.
#include "platform/core/Math.h"

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace eng
