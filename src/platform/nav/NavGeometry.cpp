/*
 * Gathers floors, boxes and cylinders as one triangle list in flat arrays. Each shape appends its
 * vertices first and then triangles that index them, so shapes can be added in any mix without
 * disturbing earlier indices. Every triangle gets one walkable entry, which keeps that array's
 * length equal to the triangle count.
 */
#include "NavGeometry.h"

#include <algorithm>

namespace eng {

int NavGeometry::AddVertex(Vec3 v) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
    // Index of the vertex just added: 12 floats make 4 vertices, so the result is 3.
    return static_cast<int>(verts.size() / 3) - 1;
}

void NavGeometry::AddTriangle(int a, int b, int c, bool isFloor) {
    tris.push_back(a);
    tris.push_back(b);
    tris.push_back(c);
    walkable.push_back(isFloor ? 1 : 0);
}

void NavGeometry::AddFloorQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // The slope test of the mesh builder reads the winding: keep the normal pointing up.
    if (Cross(b - a, c - a).y < 0) std::swap(b, d);
    // Swapping b and d walks the same outline the other way round, so the diagonal from a to c
    // still splits it.
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c), id = AddVertex(d);
    AddTriangle(ia, ib, ic, true);
    AddTriangle(ia, ic, id, true);
}

void NavGeometry::AddBox(const Mat4& toWorld, Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    int first = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 1 and 4 set: high x, low y, high z.
        Vec3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                   center.z + ((i & 4) ? h.z : -h.z)};
        AddVertex(toWorld.MultiplyPoint(local));
    }
    // Faces by the corner bits: x = 1, y = 2, z = 4. Winding does not matter for blocking triangles.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        AddTriangle(first + f[0], first + f[1], first + f[2], false);
        AddTriangle(first + f[0], first + f[2], first + f[3], false);
    }
}

void NavGeometry::AddCylinder(const Mat4& toWorld, Vec3 center, float radius, float height, int sides) {
    // Fewer than three sides would enclose no space.
    sides = std::max(sides, 3);
    float h = height * 0.5f;
    int bottomCenter = AddVertex(toWorld.MultiplyPoint({center.x, center.y - h, center.z}));
    int topCenter = AddVertex(toWorld.MultiplyPoint({center.x, center.y + h, center.z}));
    // From here the ring alternates bottom and top: side i has its bottom at ring + 2i and its top
    // right after it.
    int ring = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < sides; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float x = center.x + radius * std::cos(a), z = center.z + radius * std::sin(a);
        AddVertex(toWorld.MultiplyPoint({x, center.y - h, z}));
        AddVertex(toWorld.MultiplyPoint({x, center.y + h, z}));
    }
    for (int i = 0; i < sides; ++i) {
        // Wraps around, so the last side closes onto the first pair of vertices.
        int j = (i + 1) % sides;
        int b0 = ring + 2 * i, t0 = b0 + 1, b1 = ring + 2 * j, t1 = b1 + 1;
        AddTriangle(b0, b1, t1, false);
        AddTriangle(b0, t1, t0, false);
        AddTriangle(bottomCenter, b1, b0, false);
        AddTriangle(topCenter, t0, t1, false);
    }
}

int NavGeometry::FloorTriangleCount() const {
    return static_cast<int>(std::count(walkable.begin(), walkable.end(), std::uint8_t{1}));
}

// Clearing keeps the vectors' capacity, so refilling them with as much geometry needs no new
// memory.
void NavGeometry::Clear() {
    verts.clear();
    tris.clear();
    walkable.clear();
}

}  // namespace eng
