#pragma once
// Triangles the walkable mesh is built from: floor triangles are walkable, obstacle triangles block.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct NavGeometry {
    std::vector<float> verts;            // x, y, z per vertex
    std::vector<int> tris;               // three vertex indices per triangle
    std::vector<std::uint8_t> walkable;  // per triangle: 1 floor, 0 obstacle

    // A flat or sloped floor piece given by its four corners in order around it.
    void AddFloorQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // A solid box: `center` and `size` in the local space that `toWorld` maps into the scene.
    void AddBox(const Mat4& toWorld, Vec3 center, Vec3 size);
    // A solid upright cylinder standing on its base at `center` - height / 2.
    void AddCylinder(const Mat4& toWorld, Vec3 center, float radius, float height, int sides = 16);

    int TriangleCount() const { return static_cast<int>(walkable.size()); }
    int FloorTriangleCount() const;
    bool Empty() const { return walkable.empty(); }
    void Clear();

  private:
    int AddVertex(Vec3 v);
    void AddTriangle(int a, int b, int c, bool isFloor);
};

}  // namespace eng
