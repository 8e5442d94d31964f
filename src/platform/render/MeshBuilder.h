#pragma once
// Generated shapes with normals, centred on the origin. Triangles wind so that Cross(b - a, c - a) points
// out of the shape.
//   Box       1 x 1 x 1
//   Cylinder  radius 0.5, height 1 along Y
//   Sphere    radius 0.5
//   Capsule   radius 0.5, height 2 along Y (hemispheres centred at y = +-0.5)
//   Cone      base radius 0.5 at y = -0.5, tip at y = +0.5
//   Plane     1 x 1 in XZ at y = 0, facing up (one sided)
#include <cstdint>
#include <vector>

#include "MeshKind.h"
#include "platform/core/Math.h"

namespace eng {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint16_t> indices;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

class MeshBuilder {
  public:
    static constexpr int kSegments = 16;  // around curved shapes: low-poly but round enough for logs
    static constexpr int kRings = 10;     // pole to pole on spheres

    static MeshData Build(MeshKind kind);
    static MeshData Box();
    static MeshData Cylinder(int segments = kSegments);
    static MeshData Sphere(int segments = kSegments, int rings = kRings);
    static MeshData Capsule(int segments = kSegments, int rings = kRings);
    static MeshData Cone(int segments = kSegments);
    static MeshData Plane();
};

}  // namespace eng
