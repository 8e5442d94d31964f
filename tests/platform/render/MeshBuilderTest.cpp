#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.h"

using namespace eng;

namespace {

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
EdgeKey Edge(Vec3 a, Vec3 b) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(a.x), q(a.y), q(a.z), q(b.x), q(b.y), q(b.z)};
}

struct ClosedCase {
    MeshKind kind;
    const char* name;
    Vec3 halfExtent;
    int vertices, triangles;
};

class ClosedMeshTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedMeshTest, IsClosedWoundOutwardAndSized) {
    const ClosedCase& c = GetParam();
    MeshData m = MeshBuilder::Build(c.kind);
    ASSERT_EQ(m.positions.size(), m.normals.size());
    EXPECT_EQ(static_cast<int>(m.positions.size()), c.vertices);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    ASSERT_EQ(m.indices.size() % 3, 0u);

    std::map<EdgeKey, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        std::uint16_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
        ASSERT_LT(ia, m.positions.size());
        ASSERT_LT(ib, m.positions.size());
        ASSERT_LT(ic, m.positions.size());
        Vec3 a = m.positions[ia], b = m.positions[ib], cc = m.positions[ic];
        Vec3 face = Cross(b - a, cc - a);
        ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle " << t / 3;
        // All shapes are convex around the origin: the winding must face away from it.
        Vec3 centroid = (a + b + cc) / 3;
        EXPECT_GT(Dot(face, centroid), 0) << "triangle " << t / 3 << " faces inward";
        for (std::uint16_t i : {ia, ib, ic}) {
            EXPECT_NEAR(m.normals[i].Length(), 1, 1e-4f);
            EXPECT_GT(Dot(m.normals[i], face.Normalized()), 0.2f) << "normal disagrees with its face";
        }
        ++directed[Edge(a, b)];
        ++directed[Edge(b, cc)];
        ++directed[Edge(cc, a)];
    }
    // Closed and consistently wound: every edge is walked once each way.
    for (auto& [edge, count] : directed) {
        auto [ax, ay, az, bx, by, bz] = edge;
        auto reverse = directed.find({bx, by, bz, ax, ay, az});
        ASSERT_NE(reverse, directed.end()) << "open edge";
        EXPECT_EQ(count, 1);
        EXPECT_EQ(reverse->second, 1);
    }

    Extents e = Measure(m);
    Vec3 h = c.halfExtent;
    EXPECT_NEAR(e.max.y, h.y, 1e-5f);
    EXPECT_NEAR(e.min.y, -h.y, 1e-5f);
    EXPECT_NEAR(e.max.x, h.x, 1e-5f);
    EXPECT_NEAR(e.min.x, -h.x, 1e-5f);
    EXPECT_NEAR(e.max.z, h.z, 1e-5f);
    EXPECT_NEAR(e.min.z, -h.z, 1e-5f);
}

constexpr int S = MeshBuilder::kSegments, R = MeshBuilder::kRings;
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
        ClosedCase{MeshKind::Cone, "Cone", {0.5f, 0.5f, 0.5f}, 3 * S + S + 1, 2 * S}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

TEST(MeshBuilder, PlaneIsAnUpwardUnitSquare) {
    MeshData m = MeshBuilder::Plane();
    ASSERT_EQ(m.positions.size(), 4u);
    ASSERT_EQ(m.TriangleCount(), 2);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        EXPECT_GT(Cross(b - a, c - a).y, 0);
    }
    for (Vec3 n : m.normals) EXPECT_EQ(n, Vec3::Up());
    Extents e = Measure(m);
    EXPECT_FLOAT_EQ(e.max.x - e.min.x, 1);
    EXPECT_FLOAT_EQ(e.max.z - e.min.z, 1);
    EXPECT_FLOAT_EQ(e.max.y, 0);
}

}  // namespace
