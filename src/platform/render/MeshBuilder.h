#pragma once
// Generated shapes with normals, centred on the origin. Triangles wind so that Cross(b - a, c - a) points
// out of the shape.
//   Box              1 x 1 x 1
//   Cylinder         radius 0.5, height 1 along Y
//   Sphere           radius 0.5
//   Ball             radius 0.5, coarser: for details a few pixels across
//   Capsule          radius 0.5, height 2 along Y (hemispheres centred at y = +-0.5)
//   Cone             base radius 0.5 at y = -0.5, tip at y = +0.5
//   Plane            1 x 1 in XZ at y = 0, facing up (one sided)
//   RoundedBox       1 x 1 x 1 with rounded edges and corners
//   RoundedCylinder  radius 0.5, height 1 along Y, rounded rims; its caps carry growth rings in the tint
//   Dome             the upper half of the sphere: flat face at y = 0, top at y = 0.5
//   Wedge            1 x 1 x 1 ramp: full height at z = -0.5, sloping down to an edge at the bottom of z =
//   +0.5 Torus            a ring in XZ: outer radius 0.5, tube radius kTorusTube Crumple          a crumpled
//   ball, radius about 0.5, flat facets
//
// Rounded shapes are stored with every vertex as a corner direction c and a normal n; with rounding radii r
// (per axis, in unit-shape units) the vertex lies at c * 0.5 - c * r + n * r: a box (or cylinder) shrunk by r
// with a round skin of radius r. `positions` hold the r = 0 form (c * 0.5), so the same formula with r = 0
// leaves every other shape as it is. The renderer applies it per draw, so corners keep their radius in scene
// units whatever the shape's size.
//
// `tints` (0..1 per vertex, or empty for all 0) mix the renderer's colour toward its second colour.
#include <cstdint>
#include <vector>

#include "MeshKind.h"
#include "platform/core/Math.h"

namespace eng {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec3> corners;  // rounded shapes only (else empty)
    std::vector<float> tints;   // empty: all 0
    std::vector<std::uint16_t> indices;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The shape with rounding radii `r` applied (see above); shapes without corners come back unchanged.
    MeshData Rounded(Vec3 r) const;
};

class MeshBuilder {
  public:
    // Few enough triangles that a crowd of characters stays cheap for software rasterisers, enough that logs,
    // heads and rounded corners still read as round at phone size.
    static constexpr int kSegments = 12;     // around curved shapes
    static constexpr int kRings = 8;         // pole to pole on spheres
    static constexpr int kCornerSteps = 1;   // quarter circle of a rounded edge
    static constexpr int kBallSegments = 8;  // small round details (eyes, hands)
    static constexpr int kBallRings = 6;
    static constexpr float kTorusTube = 0.12f;

    static MeshData Build(MeshKind kind);
    static MeshData Box();
    static MeshData Cylinder(int segments = kSegments);
    static MeshData Sphere(int segments = kSegments, int rings = kRings);
    static MeshData Capsule(int segments = kSegments, int rings = kRings);
    static MeshData Cone(int segments = kSegments);
    static MeshData Plane();
    static MeshData RoundedBox(int steps = kCornerSteps);
    static MeshData RoundedCylinder(int segments = kSegments, int steps = kCornerSteps);
    static MeshData Dome(int segments = kSegments, int rings = kRings / 2);
    static MeshData Wedge();
    static MeshData Torus(int segments = kSegments, int tube = 8);
    static MeshData Crumple();
    static MeshData Ball() { return Sphere(kBallSegments, kBallRings); }
};

}  // namespace eng
