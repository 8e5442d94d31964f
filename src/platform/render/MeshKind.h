#pragma once
#include <cstdint>

namespace eng {

// The generated shapes the renderer knows. Each is a unit shape centred on its object (see MeshBuilder).
enum class MeshKind : std::int32_t { Box, Cylinder, Sphere, Capsule, Cone, Plane };

}  // namespace eng
