#pragma once
// One live particle as an emitter reports it. Position and velocity are in the emitter's simulation space
// (relative to the emitter for local simulation, the scene's for world simulation).
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remainingLifetime = 0;  // seconds; a particle set back with 0 or less is removed
    float startLifetime = 0;
    float size = 0;  // current diameter
    float startSize = 0;
    Color color;  // current colour
    Color startColor;
    std::uint32_t randomSeed = 0;

    float Age() const { return startLifetime - remainingLifetime; }
    float AgeFraction() const { return startLifetime > 0 ? Age() / startLifetime : 1.0f; }
};

}  // namespace eng
