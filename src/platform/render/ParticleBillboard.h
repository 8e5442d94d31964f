#pragma once
// One live particle as the renderer draws it: a soft round spot facing the camera.
#include "platform/core/Math.h"

namespace eng {

struct ParticleBillboard {
    Vec3 position;      // world
    float size = 0.2f;  // diameter in scene units
    Color color;
};

}  // namespace eng
