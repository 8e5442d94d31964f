#pragma once
#include <cstdint>

namespace eng {

// The generated shapes the renderer knows. Each is a unit shape centred on its object (see MeshBuilder).
// The rounded ones keep the radius their renderer asks for in scene units however they are stretched.
enum class MeshKind : std::int32_t {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Cone,
    Plane,
    RoundedBox,
    RoundedCylinder,
    Dome,
    Wedge,
    Torus,
    Crumple,
    Ball,
    Count
};

// Shapes whose corners follow the renderer's rounding radius.
constexpr bool IsRounded(MeshKind kind) {
    return kind == MeshKind::RoundedBox || kind == MeshKind::RoundedCylinder;
}

}  // namespace eng
