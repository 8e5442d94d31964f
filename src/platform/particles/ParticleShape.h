#pragma once
// Where new particles start and which way they fly. The emitter's local up (+Y) is the cone's axis.
#include <cstdint>

namespace eng {

enum class ParticleShape : std::int32_t {
    Point = 0,   // at the emitter, any direction
    Sphere = 1,  // inside a ball of `radius`, outward from its centre
    Cone = 2     // on a disc of `radius` across the axis, within `angle` degrees of the axis
};

// Local: particles move with the emitter. World: once emitted they stay in the scene.
enum class ParticleSpace : std::int32_t { Local = 0, World = 1 };

}  // namespace eng
