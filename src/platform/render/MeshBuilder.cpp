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
// A vertex of a rounded shape: corner direction c, normal n, at c * 0.5 while unrounded.
std::uint16_t AddCorner(MeshData& m, Vec3 c, Vec3 n, float tint = 0) {
    m.corners.push_back(c);
    m.tints.push_back(tint);
    return AddVertex(m, c * 0.5f, n);
}
// Flat facet triangles with their own vertices, so each facet shades flat.
void AddFacet(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = Cross(b - a, c - a).Normalized();
    auto ia = AddVertex(m, a, n);
    auto ib = AddVertex(m, b, n);
    auto ic = AddVertex(m, c, n);
    AddTriangle(m, ia, ib, ic);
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
        case MeshKind::RoundedBox:
            return RoundedBox();
        case MeshKind::RoundedCylinder:
            return RoundedCylinder();
        case MeshKind::Dome:
            return Dome();
        case MeshKind::Wedge:
            return Wedge();
        case MeshKind::Torus:
            return Torus();
        case MeshKind::Crumple:
            return Crumple();
        case MeshKind::Ball:
            return Ball();
        case MeshKind::Count:
            break;
    }
    return Box();
}

MeshData MeshData::Rounded(Vec3 r) const {
    MeshData out = *this;
    if (corners.size() != positions.size()) return out;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec3 c = corners[i], n = normals[i];
        out.positions[i] = positions[i] + Scale(n - c, r);
    }
    return out;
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

MeshData MeshBuilder::RoundedBox(int steps) {
    MeshData m;
    const int n = steps > 0 ? steps : 1;
    const int side = 2 * n + 2;  // grid vertices along a face edge: a rounded band, the flat middle, a band
    // Per face: outward axis and two in-face axes u, v with u x v = the outward axis.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Grid index -> which corner side it belongs to and how far the normal leans toward it: each face takes
    // the part of the corner spheres where its own axis dominates (up to 45 degrees), as a cube sphere does.
    auto param = [n](int i, float& cornerSide, float& lean) {
        if (i <= n) {
            cornerSide = -1;
            lean = -std::tan(static_cast<float>(n - i) / static_cast<float>(n) * kPi / 4);
        } else {
            cornerSide = 1;
            lean = std::tan(static_cast<float>(i - n - 1) / static_cast<float>(n) * kPi / 4);
        }
    };
    for (auto& f : faces) {
        Vec3 axis = f[0], u = f[1], v = f[2];
        auto base = static_cast<std::uint16_t>(m.positions.size());
        for (int j = 0; j < side; ++j) {
            float cv = 0, lv = 0;
            param(j, cv, lv);
            for (int i = 0; i < side; ++i) {
                float cu = 0, lu = 0;
                param(i, cu, lu);
                AddCorner(m, axis + u * cu + v * cv, (axis + u * lu + v * lv).Normalized());
            }
        }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                auto a = static_cast<std::uint16_t>(base + j * side + i);
                AddQuad(m, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + side + 1),
                        static_cast<std::uint16_t>(a + side));
            }
    }
    return m;
}

MeshData MeshBuilder::RoundedCylinder(int segments, int steps) {
    MeshData m;
    const int n = steps > 0 ? steps : 1;
    // A cap's rings from the centre out, as a share of the flat part of the cap, with the tint inside each
    // band: heartwood, a darker growth ring, sapwood. Equal shares mark a sharp change.
    struct CapRing {
        float share, tint;
    };
    const CapRing cap[] = {{0.35f, 1.0f}, {0.35f, 0.6f}, {0.6f, 0.6f}, {0.6f, 1.0f}, {1.0f, 1.0f}};
    auto ringDir = [segments](int i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3{std::sin(a), 0, std::cos(a)};
    };
    // Rings of vertices from the bottom centre to the top centre; each ring has `segments` vertices.
    std::vector<int> ringStart;
    auto addRing = [&](float y, float share, float rimAngle, bool onCap, float tint) {
        ringStart.push_back(static_cast<int>(m.positions.size()));
        for (int i = 0; i < segments; ++i) {
            Vec3 d = ringDir(i);
            Vec3 c = {d.x * share, y, d.z * share};
            Vec3 normal =
                onCap ? Vec3{0, y, 0}
                      : Vec3{d.x * std::cos(rimAngle), y * std::sin(rimAngle), d.z * std::cos(rimAngle)};
            AddCorner(m, c, normal.Normalized(), tint);
        }
    };
    auto bottomCentre = AddCorner(m, {0, -1, 0}, {0, -1, 0}, 1);
    for (const CapRing& r : cap) addRing(-1, r.share, 0, true, r.tint);
    for (int k = n; k >= 0; --k)
        addRing(-1, 1, kPi / 2 * static_cast<float>(k) / static_cast<float>(n), false, 0);
    for (int k = 0; k <= n; ++k)
        addRing(1, 1, kPi / 2 * static_cast<float>(k) / static_cast<float>(n), false, 0);
    for (auto r = std::rbegin(cap); r != std::rend(cap); ++r) addRing(1, r->share, 0, true, r->tint);
    auto topCentre = AddCorner(m, {0, 1, 0}, {0, 1, 0}, 1);

    auto at = [&](std::size_t ring, int i) {
        return static_cast<std::uint16_t>(ringStart[ring] + (i % segments));
    };
    auto same = [&](std::size_t a, std::size_t b) {
        auto ia = static_cast<std::size_t>(ringStart[a]), ib = static_cast<std::size_t>(ringStart[b]);
        return (m.corners[ia] - m.corners[ib]).Length() < 1e-4f &&
               (m.normals[ia] - m.normals[ib]).Length() < 1e-4f;
    };
    // Angles grow from +Z toward +X, which seen from above is clockwise.
    for (int i = 0; i < segments; ++i) AddTriangle(m, bottomCentre, at(0, i + 1), at(0, i));
    for (std::size_t r = 0; r + 1 < ringStart.size(); ++r) {
        // Coincident rings (a sharp tint change) need no band between them.
        if (same(r, r + 1)) continue;
        // Each band runs round the shape against the direction the rings advance, which faces out on the
        // caps and the side alike.
        for (int i = 0; i < segments; ++i) AddQuad(m, at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r + 1, i));
    }
    std::size_t last = ringStart.size() - 1;
    for (int i = 0; i < segments; ++i) AddTriangle(m, topCentre, at(last, i), at(last, i + 1));
    return m;
}

MeshData MeshBuilder::Dome(int segments, int rings) {
    MeshData m;
    AddSphereBand(m, segments, rings > 0 ? rings : 1, 0.5f, 0, 0, kPi / 2);
    AddDisc(m, segments, 0.5f, 0, false);
    return m;
}

MeshData MeshBuilder::Wedge() {
    MeshData m;
    const Vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f}, b3{-0.5f, -0.5f, 0.5f};
    const Vec3 t0{-0.5f, 0.5f, -0.5f}, t1{0.5f, 0.5f, -0.5f};
    auto quad = [&m](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Vec3 normal = Cross(b - a, c - a).Normalized();
        AddQuad(m, AddVertex(m, a, normal), AddVertex(m, b, normal), AddVertex(m, c, normal),
                AddVertex(m, d, normal));
    };
    quad(b0, b1, b2, b3);     // bottom
    quad(b0, t0, t1, b1);     // back, full height
    quad(t0, b3, b2, t1);     // the slope
    AddFacet(m, b0, b3, t0);  // left side
    AddFacet(m, b1, t1, b2);  // right side
    return m;
}

MeshData MeshBuilder::Torus(int segments, int tube) {
    MeshData m;
    const float r = kTorusTube, major = 0.5f - kTorusTube;
    const int t = tube > 2 ? tube : 3;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 d{std::sin(a), 0, std::cos(a)};
        for (int j = 0; j < t; ++j) {
            float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(t);
            Vec3 normal = d * std::cos(b) + Vec3::Up() * std::sin(b);
            AddVertex(m, d * major + normal * r, normal);
        }
    }
    auto at = [&](int i, int j) { return static_cast<std::uint16_t>((i % segments) * t + (j % t)); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < t; ++j) AddQuad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return m;
}

MeshData MeshBuilder::Crumple() {
    MeshData m;
    // An octahedron split once into 32 facets, its corners pushed in and out by a fixed pattern.
    std::vector<Vec3> tri = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto dent = [](Vec3 p) {
        float w = std::sin(p.x * 7.1f + 1.3f) * std::cos(p.y * 5.7f - 0.4f) * std::sin(p.z * 6.3f + 2.1f);
        return p.Normalized() * (0.44f + 0.06f * w);
    };
    for (int sx : {1, -1})
        for (int sy : {1, -1})
            for (int sz : {1, -1}) {
                Vec3 a{static_cast<float>(sx), 0, 0}, b{0, static_cast<float>(sy), 0},
                    c{0, 0, static_cast<float>(sz)};
                // Keep every facet wound outward whatever the octant's mirror.
                if (sx * sy * sz < 0) std::swap(b, c);
                Vec3 ab = (a + b).Normalized(), bc = (b + c).Normalized(), ca = (c + a).Normalized();
                const Vec3 parts[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
                for (auto& p : parts) AddFacet(m, dent(p[0]), dent(p[1]), dent(p[2]));
            }
    return m;
}

}  // namespace eng
