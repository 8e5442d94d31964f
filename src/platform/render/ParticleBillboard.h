#pragma once
// One live particle as the renderer draws it: a flat look facing the camera.
#include "platform/core/Math.h"
#include "platform/particles/ParticleLook.h"

namespace eng {

struct ParticleBillboard {
    Vec3 position;      // world
    float size = 0.2f;  // height in scene units
    Color color;
    ParticleLook look = ParticleLook::Spot;
    float rotation = 0;  // degrees about the line of sight
    float aspect = 1;    // width over height
};

}  // namespace eng
