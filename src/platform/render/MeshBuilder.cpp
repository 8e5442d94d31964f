#include "MeshBuilder.h"

#include <cmath>

namespace eng {
namespace {
std::uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<std::uint16_t>(m.positions.size() - 1);
}
void AddTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}
// Quad a b c d in order around its face, wound so that (b - a) x (c - a) is the outward side.
void AddQuad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}
Vec3 Ring(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}
// A flat disc facing up (+Y) or down.
void AddDisc(MeshData& m, int segments, float radius, float y, bool up) {
    Vec3 n = up ? Vec3::Up() : -Vec3::Up();
    std::uint16_t centre = AddVertex(m, {0, y, 0}, n);
    std::uint16_t first = static_cast<std::uint16_t>(m.positions.size());
    for (int i = 0; i < segments; ++i)
        AddVertex(m, Ring(2 * kPi * static_cast<float>(i) / static_cast<float>(segments), radius, y), n);
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint16_t>(first + i);
        auto b = static_cast<std::uint16_t>(first + (i + 1) % segments);
        // Angles grow from +Z toward +X, which seen from above is clockwise.
        if (up)
            AddTriangle(m, centre, a, b);
        else
            AddTriangle(m, centre, b, a);
    }
}
// Latitude rings between two polar angles of a sphere of radius r centred at (0, cy, 0). Rings that reach a
// pole close with a fan to one vertex.
void AddSphereBand(MeshData& m, int segments, int rings, float r, float cy, float fromPolar, float toPolar) {
    std::uint16_t base = static_cast<std::uint16_t>(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
        float polar = Lerp(fromPolar, toPolar, static_cast<float>(j) / static_cast<float>(rings));
        float y = std::cos(polar), rr = std::sin(polar);
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 n = Ring(a, rr, y);
            AddVertex(m, Vec3{n.x * r, n.y * r + cy, n.z * r}, n.Normalized());
        }
    }
    int stride = segments + 1;
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            auto a = static_cast<std::uint16_t>(base + j * stride + i);  // upper ring
            auto b = static_cast<std::uint16_t>(a + 1);
            auto c = static_cast<std::uint16_t>(a + stride + 1);  // lower ring
            auto d = static_cast<std::uint16_t>(a + stride);
            bool topPole = j == 0 && fromPolar <= 1e-6f;
            bool bottomPole = j == rings - 1 && toPolar >= kPi - 1e-6f;
            if (topPole)
                AddTriangle(m, a, d, c);
            else if (bottomPole)
                AddTriangle(m, a, c, b);
            else
                AddQuad(m, a, d, c, b);
        }
    }
}
}  // namespace

MeshData MeshBuilder::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Sphere:
            return Sphere();
        case MeshKind::Capsule:
            return Capsule();
        case MeshKind::Cone:
            return Cone();
        case MeshKind::Plane:
            return Plane();
    }
    return Box();
}

MeshData MeshBuilder::Box() {
    MeshData m;
    // Per face: outward normal and two in-face axes u, v with u x v = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        Vec3 c = n * 0.5f;
        auto a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
        auto b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
        auto cc = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
        auto d = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
        AddQuad(m, a, b, cc, d);
    }
    return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
    MeshData m;
    std::uint16_t base = 0;
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n = Ring(a, 1, 0);
        AddVertex(m, Ring(a, 0.5f, 0.5f), n);
        AddVertex(m, Ring(a, 0.5f, -0.5f), n);
    }
    for (int i = 0; i < segments; ++i) {
        auto top0 = static_cast<std::uint16_t>(base + 2 * i), bot0 = static_cast<std::uint16_t>(top0 + 1);
        auto top1 = static_cast<std::uint16_t>(top0 + 2), bot1 = static_cast<std::uint16_t>(top0 + 3);
        AddQuad(m, top0, bot0, bot1, top1);
    }
    AddDisc(m, segments, 0.5f, 0.5f, true);
    AddDisc(m, segments, 0.5f, -0.5f, false);
    return m;
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    MeshData m;
    AddSphereBand(m, segments, rings, 0.5f, 0, 0, kPi);
    return m;
}

MeshData MeshBuilder::Capsule(int segments, int rings) {
    MeshData m;
    int half = rings / 2 > 0 ? rings / 2 : 1;
    AddSphereBand(m, segments, half, 0.5f, 0.5f, 0, kPi / 2);
    // The straight middle: from the top hemisphere's equator down to the bottom one's.
    std::uint16_t base = static_cast<std::uint16_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n = Ring(a, 1, 0);
        AddVertex(m, Ring(a, 0.5f, 0.5f), n);
        AddVertex(m, Ring(a, 0.5f, -0.5f), n);
    }
    for (int i = 0; i < segments; ++i) {
        auto top0 = static_cast<std::uint16_t>(base + 2 * i), bot0 = static_cast<std::uint16_t>(top0 + 1);
        auto top1 = static_cast<std::uint16_t>(top0 + 2), bot1 = static_cast<std::uint16_t>(top0 + 3);
        AddQuad(m, top0, bot0, bot1, top1);
    }
    AddSphereBand(m, segments, half, 0.5f, -0.5f, kPi / 2, kPi);
    return m;
}

MeshData MeshBuilder::Cone(int segments) {
    MeshData m;
    // The side normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float am = (a0 + a1) * 0.5f;
        auto normalAt = [slope](float a) { return (Ring(a, 1, 0) + Vec3{0, slope, 0}).Normalized(); };
        // Separate tip vertex per segment, so its normal points the way of its own facet.
        auto tip = AddVertex(m, {0, 0.5f, 0}, normalAt(am));
        auto b0 = AddVertex(m, Ring(a0, 0.5f, -0.5f), normalAt(a0));
        auto b1 = AddVertex(m, Ring(a1, 0.5f, -0.5f), normalAt(a1));
        AddTriangle(m, tip, b0, b1);
    }
    AddDisc(m, segments, 0.5f, -0.5f, false);
    return m;
}

MeshData MeshBuilder::Plane() {
    MeshData m;
    Vec3 n = Vec3::Up();
    auto a = AddVertex(m, {-0.5f, 0, -0.5f}, n);
    auto b = AddVertex(m, {-0.5f, 0, 0.5f}, n);
    auto c = AddVertex(m, {0.5f, 0, 0.5f}, n);
    auto d = AddVertex(m, {0.5f, 0, -0.5f}, n);
    AddQuad(m, a, b, c, d);
    return m;
}

}  // namespace eng
