/*
 * Checks the geometry of the built-in meshes by going over their triangles, without drawing
 * anything. The convex shapes share one parameterised test, fed from a table with the expected
 * size and counts of each, while rounding, growth rings, the torus, the dome and the plane have
 * tests of their own. Closedness is proved by collecting directed edges by position and looking
 * for the opposite of each. Sizes are then read from the bounds of all vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.h"

using namespace eng;

namespace {

// Starts inside out, so the first point measured sets both ends. A mesh without vertices would
// leave it that way.
struct Extents {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Extents Measure(const MeshData& m) {
    Extents e;
    for (Vec3 p : m.positions) {
        e.min = {std::fmin(e.min.x, p.x), std::fmin(e.min.y, p.y), std::fmin(e.min.z, p.z)};
        e.max = {std::fmax(e.max.x, p.x), std::fmax(e.max.y, p.y), std::fmax(e.max.z, p.z)};
    }
    return e;
}

using EdgeKey = std::tuple<long, long, long, long, long, long>;
// The key is made from positions, not indices, because shapes repeat vertices where normals
// change, and an index would make every such seam look open. Rounding to 1/10000 lets nearly equal
// positions match: 0.5 becomes 5000. The direction counts, so a to b and b to a are different
// keys.
EdgeKey Edge(Vec3 a, Vec3 b) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(a.x), q(a.y), q(a.z), q(b.x), q(b.y), q(b.z)};
}

struct ClosedCase {
    MeshKind kind;
    const char* name;
    // Half the size along each axis, measured from the origin, so the shape must also be centred
    // there.
    Vec3 halfExtent;  // x < 0: not checked (shapes that are only about so large)
    int vertices, triangles;
    Vec3 rounding;  // radii the rounded shapes are checked with
};

class ClosedMeshTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedMeshTest, IsClosedWoundOutwardAndSized) {
    const ClosedCase& c = GetParam();
    // Cases that give no radii pass zeros and are checked in their plain form.
    MeshData m = MeshBuilder::Build(c.kind).Rounded(c.rounding);
    ASSERT_EQ(m.positions.size(), m.normals.size());
    EXPECT_EQ(static_cast<int>(m.positions.size()), c.vertices);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    ASSERT_EQ(m.indices.size() % 3, 0u);

    // Every shape here is convex: its faces face away from the middle of its vertices.
    Vec3 middle;
    for (Vec3 p : m.positions) middle += p / static_cast<float>(m.positions.size());
    std::map<EdgeKey, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        std::uint16_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
        ASSERT_LT(ia, m.positions.size());
        ASSERT_LT(ib, m.positions.size());
        ASSERT_LT(ic, m.positions.size());
        Vec3 a = m.positions[ia], b = m.positions[ib], cc = m.positions[ic];
        // The cross product's length is twice the triangle's area, and its direction follows the
        // winding. One vector therefore serves the checks for degenerate, inward and badly lit
        // triangles.
        Vec3 face = Cross(b - a, cc - a);
        ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle " << t / 3;
        Vec3 centroid = (a + b + cc) / 3;
        EXPECT_GT(Dot(face, centroid - middle), 0) << "triangle " << t / 3 << " faces inward";
        for (std::uint16_t i : {ia, ib, ic}) {
            EXPECT_NEAR(m.normals[i].Length(), 1, 1e-4f);
            // Smooth shading lets a vertex normal lean away from its face; 0.2 allows up to about
            // 78 degrees, but not a normal that points to the other side.
            EXPECT_GT(Dot(m.normals[i], face.Normalized()), 0.2f) << "normal disagrees with its face";
        }
        ++directed[Edge(a, b)];
        ++directed[Edge(b, cc)];
        ++directed[Edge(cc, a)];
    }
    // Closed and consistently wound: every edge is walked once each way.
    for (auto& [edge, count] : directed) {
        auto [ax, ay, az, bx, by, bz] = edge;
        // A missing opposite means a hole or a neighbour wound the wrong way. A count above 1
        // would mean that two triangles use the edge in the same direction.
        auto reverse = directed.find({bx, by, bz, ax, ay, az});
        ASSERT_NE(reverse, directed.end()) << "open edge";
        EXPECT_EQ(count, 1);
        EXPECT_EQ(reverse->second, 1);
    }

    Extents e = Measure(m);
    Vec3 h = c.halfExtent;
    // For a shape of rough size just the width and height are compared, each within 0.2 of 1; the
    // exact bounds below do not apply to it.
    if (h.x < 0) {
        EXPECT_NEAR(e.max.x - e.min.x, 1, 0.2f);
        EXPECT_NEAR(e.max.y - e.min.y, 1, 0.2f);
        return;
    }
    EXPECT_NEAR(e.max.y, h.y, 1e-5f);
    EXPECT_NEAR(e.min.y, -h.y, 1e-5f);
    EXPECT_NEAR(e.max.x, h.x, 1e-5f);
    EXPECT_NEAR(e.min.x, -h.x, 1e-5f);
    EXPECT_NEAR(e.max.z, h.z, 1e-5f);
    EXPECT_NEAR(e.min.z, -h.z, 1e-5f);
}

// The counts below are formulas over the builder's own constants, so they follow when the detail
// changes. For the sphere, S = 8 and R = 4 would give 5 * 9 = 45 vertices, as the seam column is
// there twice, and 2 * 8 * 3 = 48 triangles, as the rows at the poles have one triangle per
// segment instead of two.
constexpr int S = MeshBuilder::kSegments, R = MeshBuilder::kRings, N = MeshBuilder::kCornerSteps;
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedMeshTest,
    ::testing::Values(
        ClosedCase{MeshKind::Box, "Box", {0.5f, 0.5f, 0.5f}, 24, 12},
        ClosedCase{MeshKind::Cylinder, "Cylinder", {0.5f, 0.5f, 0.5f}, 2 * (S + 1) + 2 * (S + 1), 4 * S},
        ClosedCase{MeshKind::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, (R + 1) * (S + 1), 2 * S*(R - 1)},
        ClosedCase{MeshKind::Capsule,
                   "Capsule",
                   {0.5f, 1.0f, 0.5f},
                   2 * (R / 2 + 1) * (S + 1) + 2 * (S + 1),
                   2 * S*(R - 1) + 2 * S},
        ClosedCase{MeshKind::Cone, "Cone", {0.5f, 0.5f, 0.5f}, 3 * S + S + 1, 2 * S},
        // A slab: thin corners in height, wide in plan.
        ClosedCase{MeshKind::RoundedBox,
                   "RoundedBox",
                   {0.5f, 0.5f, 0.5f},
                   6 * (2 * N + 2) * (2 * N + 2),
                   6 * 2 * (2 * N + 1) * (2 * N + 1),
                   {0.3f, 0.05f, 0.2f}},
        // Rims rounded to more than half the height would make a capsule.
        ClosedCase{MeshKind::RoundedCylinder,
                   "RoundedCylinder",
                   {0.5f, 0.5f, 0.5f},
                   2 + 2 * S*(5 + N + 1),
                   2 * S + 2 * 2 * S*(2 + N) + 2 * S,
                   {0.3f, 0.2f, 0.3f}},
        ClosedCase{MeshKind::Wedge, "Wedge", {0.5f, 0.5f, 0.5f}, 18, 8},
        ClosedCase{MeshKind::Crumple, "Crumple", {-1, 0, 0}, 96, 32}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

TEST(MeshBuilder, RoundedCornersKeepTheirRadiusWhereverTheyAre) {
    // With radii r the corner vertices lie on spheres of radius r around the box shrunk by r.
    Vec3 r{0.1f, 0.2f, 0.3f};
    MeshData m = MeshBuilder::RoundedBox().Rounded(r);
    MeshData flat = MeshBuilder::RoundedBox();
    ASSERT_EQ(m.corners.size(), m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        // The corner data comes from the unrounded mesh and is used with the same index, so
        // rounding must keep the order of the vertices. For a corner of (1, 1, 1) the centre is
        // 0.5 minus the radii: (0.4, 0.3, 0.2).
        Vec3 c = flat.corners[i];
        Vec3 centre = Scale(c, Vec3{0.5f, 0.5f, 0.5f} - r);
        Vec3 offset = m.positions[i] - centre;
        // The skin is an ellipsoid with the radii as its axes: (offset / r) is a unit vector along the
        // normal.
        Vec3 unit{offset.x / r.x, offset.y / r.y, offset.z / r.z};
        EXPECT_NEAR(unit.Length(), 1, 1e-4f);
        EXPECT_GT(Dot(unit, m.normals[i]), 0.999f);
    }
    // Rounding left at zero is the plain box.
    Extents e = Measure(flat);
    EXPECT_FLOAT_EQ(e.max.x, 0.5f);
    EXPECT_FLOAT_EQ(e.min.y, -0.5f);
}

TEST(MeshBuilder, RoundedCylinderCapsShowRingsAndItsSidesDoNot) {
    MeshData m = MeshBuilder::RoundedCylinder();
    ASSERT_EQ(m.tints.size(), m.positions.size());
    bool ring = false;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        // The normal tells the parts apart: nearly level ones belong to the side, upright ones to
        // the caps. The rounded rim between the two limits is not checked.
        if (std::fabs(m.normals[i].y) < 0.5f) {
            EXPECT_EQ(m.tints[i], 0) << "the bark round the side";
        }
        if (std::fabs(m.normals[i].y) > 0.999f && m.tints[i] > 0 && m.tints[i] < 1) ring = true;
    }
    EXPECT_TRUE(ring) << "a darker growth ring on the caps";
}

// A torus is not convex, so facing away from the middle says nothing here. The winding is judged
// against the vertex normals instead, and for the torus those are then checked against its core
// circle.
TEST(MeshBuilder, TorusAndDomeAreClosedWithNormalsOffTheirCore) {
    for (MeshData m : {MeshBuilder::Torus(), MeshBuilder::Dome()}) {
        std::map<EdgeKey, int> directed;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                 c = m.positions[m.indices[t + 2]];
            Vec3 face = Cross(b - a, c - a);
            ASSERT_GT(face.Length(), 1e-7f);
            for (int k = 0; k < 3; ++k) EXPECT_GT(Dot(m.normals[m.indices[t + k]], face.Normalized()), 0.2f);
            ++directed[Edge(a, b)];
            ++directed[Edge(b, c)];
            ++directed[Edge(c, a)];
        }
        for (auto& [edge, count] : directed) {
            auto [ax, ay, az, bx, by, bz] = edge;
            EXPECT_EQ(count, 1);
            EXPECT_EQ(directed.count({bx, by, bz, ax, ay, az}), 1u) << "open edge";
        }
        Extents e = Measure(m);
        EXPECT_NEAR(e.max.x, 0.5f, 1e-4f);
        EXPECT_NEAR(e.min.z, -0.5f, 1e-4f);
    }
    // The torus normals point away from the circle running through its tube.
    MeshData torus = MeshBuilder::Torus();
    for (std::size_t i = 0; i < torus.positions.size(); ++i) {
        Vec3 p = torus.positions[i];
        // Drops the height, then goes out to the circle in the middle of the tube. With a tube
        // radius of 0.1 that circle has radius 0.4, so the outermost point (0.5, 0, 0) has its
        // core at (0.4, 0, 0), just 0.1 away.
        Vec3 core = Vec3{p.x, 0, p.z}.Normalized() * (0.5f - MeshBuilder::kTorusTube);
        EXPECT_NEAR((p - core).Length(), MeshBuilder::kTorusTube, 1e-4f);
        EXPECT_GT(Dot((p - core).Normalized(), torus.normals[i]), 0.999f);
    }
}

TEST(MeshBuilder, PlaneIsAnUpwardUnitSquare) {
    MeshData m = MeshBuilder::Plane();
    ASSERT_EQ(m.positions.size(), 4u);
    ASSERT_EQ(m.TriangleCount(), 2);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        // A positive y means that the winding makes the triangle face up, which the stored normals
        // alone would not show.
        EXPECT_GT(Cross(b - a, c - a).y, 0);
    }
    for (Vec3 n : m.normals) EXPECT_EQ(n, Vec3::Up());
    Extents e = Measure(m);
    EXPECT_FLOAT_EQ(e.max.x - e.min.x, 1);
    EXPECT_FLOAT_EQ(e.max.z - e.min.z, 1);
    EXPECT_FLOAT_EQ(e.max.y, 0);
}

}  // namespace
