// The soft spot under a shape where there is no shadow map: it follows the shape's footprint on the ground,
// whichever way the shape is turned, and is left out where it would show nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/BlobFootprint.h"

using namespace eng;

namespace {

struct Range {
    float lo, hi;
};

struct FootprintCase {
    const char* name;
    MeshKind mesh;
    Vec3 position, euler, size;
    Vec3 along;  // the shape's own axis the spot's long half axis lies along; zero: a round spot
    Range longest, shortest;
};

float Length(float x, float z) {
    return std::sqrt(x * x + z * z);
}

// A spot reaches a little beyond its shape (at most half as far again), so that its soft edge shows.
// clang-format off
constexpr MeshKind kBox = MeshKind::Box, kCapsule = MeshKind::Capsule, kBoard = MeshKind::RoundedBox;
const FootprintCase kShapes[] = {
    // A fence rail 20 long: a long thin spot, not a round one 20 across.
    {"rail along x",         kBox,     {3, 0.6f, 1}, {},         {20, 0.1f, 0.1f}, {1, 0, 0}, {10, 15},  {0.02f, 0.15f}},
    {"rail turned about y",  kBox,     {0, 0.6f, 0}, {0, 45, 0}, {20, 0.1f, 0.1f}, {1, 0, 0}, {10, 15},  {0.02f, 0.15f}},
    {"rail along z, rolled", kBox,     {0, 1, 0},    {0, 0, 30}, {0.1f, 0.1f, 12}, {0, 0, 1}, {6, 9},    {0.02f, 0.15f}},
    {"upright capsule",      kCapsule, {0, 1, 0},    {},         {1, 1, 1},        {},        {0.5f, 0.75f}, {0.5f, 0.75f}},
    // Lying along x: the unit capsule is two long.
    {"lying capsule",        kCapsule, {0, 0.5f, 0}, {0, 0, 90}, {1, 1, 1},        {0, 1, 0}, {1, 1.5f}, {0.5f, 0.75f}},
    {"board turned",         kBoard,   {0, 0.3f, 0}, {0, 30, 0}, {4, 0.3f, 1},     {1, 0, 0}, {2, 3},    {0.5f, 0.75f}},
};
// clang-format on

TEST(BlobFootprint, TheSpotCoversTheShapesFootprintWhicheverWayItIsTurned) {
    for (const FootprintCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        Mat4 model = Mat4::TRS(c.position, Quat::Euler(c.euler), c.size);
        BlobSpot spot;
        ASSERT_TRUE(BlobUnder(model, c.mesh, 1, 1, 0, spot));
        EXPECT_FLOAT_EQ(spot.x, c.position.x);
        EXPECT_FLOAT_EQ(spot.z, c.position.z);
        float longest = Length(spot.ax, spot.az), shortest = Length(spot.bx, spot.bz);
        EXPECT_GE(longest, c.longest.lo);
        EXPECT_LE(longest, c.longest.hi);
        EXPECT_GE(shortest, c.shortest.lo);
        EXPECT_LE(shortest, c.shortest.hi);
        EXPECT_NEAR(spot.ax * spot.bx + spot.az * spot.bz, 0, 1e-4f) << "the half axes stand square";
        if (c.along.Length() > 0) {
            Vec3 way = model.MultiplyVector(c.along);
            float cosine = (spot.ax * way.x + spot.az * way.z) / (longest * Length(way.x, way.z));
            EXPECT_GT(std::fabs(cosine), 0.999f) << "the spot lies along the shape";
        }
        EXPECT_GT(spot.alpha, 0.3f);
        EXPECT_LE(spot.alpha, 0.42f);
    }
}

TEST(BlobFootprint, ASpotFadesAndSpreadsWithHeightAndIsLeftOutWhereItWouldShowNothing) {
    auto at = [](MeshKind mesh, Vec3 position, Vec3 size, float opacity, BlobSpot& spot) {
        return BlobUnder(Mat4::TRS(position, Quat::Identity(), size), mesh, 1, opacity, 0, spot);
    };
    BlobSpot low, high, faint, none;
    ASSERT_TRUE(at(MeshKind::Sphere, {0, 0.5f, 0}, Vec3::One(), 1, low));
    ASSERT_TRUE(at(MeshKind::Sphere, {0, 3.5f, 0}, Vec3::One(), 1, high));
    EXPECT_LT(high.alpha, low.alpha * 0.7f);
    EXPECT_GT(Length(high.ax, high.az), Length(low.ax, low.az) * 1.2f);
    ASSERT_TRUE(at(MeshKind::Sphere, {0, 0.5f, 0}, Vec3::One(), 0.5f, faint));
    EXPECT_FLOAT_EQ(faint.alpha, low.alpha * 0.5f) << "a see-through shape throws a lighter spot";

    EXPECT_FALSE(at(MeshKind::Sphere, {0, 7, 0}, Vec3::One(), 1, none)) << "far above the ground";
    EXPECT_FALSE(at(MeshKind::Box, {0, 0.04f, 0}, {3, 0.08f, 3}, 1, none)) << "a pad lying on the ground";
    EXPECT_FALSE(at(MeshKind::Box, {0, -2, 0}, Vec3::One(), 1, none)) << "under the ground";
}

}  // namespace
