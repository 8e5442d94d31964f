// The mesh built again after floors and obstacles came, went or moved: the next way sees the change, and the
// mesh is the one a build from scratch gives.
#include <gtest/gtest.h>

#include <random>

#include "NavFixture.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace {

using eng::NavPathStatus;
using eng::Vec2;
using eng::Vec3;

// A 14 by 14 yard and pieces that may stand in it: machines, posts, one touching another, one at the floor's
// edge, one reaching past it (the grid grows), one too low to block, one turned, and a second floor.
struct Piece {
    enum Kind { Box, Post, TurnedBox, Floor } kind;
    Vec3 center;
    Vec3 size;  // a post: diameter size.x, height size.y; a floor: size.x by size.z
};
const Piece kPieces[] = {
    {Piece::Box, {-3, 0.5f, -3}, {2, 1, 1}},
    {Piece::Box, {-2, 0.5f, -2.2f}, {1, 1, 1.2f}},  // against the first
    {Piece::Post, {3, 1, 3}, {0.8f, 2, 0.8f}},
    {Piece::Box, {0, 0.5f, 0}, {0.4f, 1, 6}},   // a wall across the middle
    {Piece::Box, {6.6f, 0.5f, -5}, {1, 1, 2}},  // at the floor's edge
    {Piece::Box, {-7.5f, 0.5f, 5}, {2, 1, 1}},  // past the floor's edge
    {Piece::Box, {4, 0.1f, -4}, {2, 0.2f, 2}},  // a low step: walked over
    {Piece::TurnedBox, {-4, 0.75f, 4}, {2.5f, 1.5f, 0.6f}},
    {Piece::Post, {5, 1.5f, 0}, {1.2f, 3, 1.2f}},  // taller than anything else: the grid grows up
    {Piece::Floor, {10, 0, 0}, {6, 0, 4}},         // a second floor beside the first
};
constexpr int kPieceCount = sizeof kPieces / sizeof kPieces[0];

// The yard with the pieces whose bits are set, floors first as the world lays them out.
eng::NavGeometry Yard(unsigned pieces) {
    eng::NavGeometry g;
    g.AddFloorQuad({-7, 0, -7}, {7, 0, -7}, {7, 0, 7}, {-7, 0, 7});
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece& p = kPieces[i];
        if (p.kind != Piece::Floor || !(pieces & (1u << i))) continue;
        Vec3 h = p.size * 0.5f;
        g.AddFloorQuad(p.center + Vec3{-h.x, 0, -h.z}, p.center + Vec3{h.x, 0, -h.z},
                       p.center + Vec3{h.x, 0, h.z}, p.center + Vec3{-h.x, 0, h.z});
    }
    for (int i = 0; i < kPieceCount; ++i) {
        const Piece& p = kPieces[i];
        if (!(pieces & (1u << i))) continue;
        if (p.kind == Piece::Box) g.AddBox(eng::Mat4{}, p.center, p.size);
        if (p.kind == Piece::Post) g.AddCylinder(eng::Mat4{}, p.center, p.size.x * 0.5f, p.size.y);
        if (p.kind == Piece::TurnedBox)
            g.AddBox(eng::Mat4::TRS(p.center, eng::Quat::Euler({0, 35, 0}), {1, 1, 1}), {}, p.size);
    }
    return g;
}

// Ways between the points of a 3 by 3 grid over the yard, each to the point across from it.
std::vector<std::vector<Vec3>> Ways(const eng::NavMesh& mesh) {
    std::vector<std::vector<Vec3>> ways;
    for (int i = 0; i < 9; ++i) {
        Vec3 from{-6.0f + 6.0f * static_cast<float>(i % 3), 0, -6.0f + 6.0f * static_cast<float>(i / 3)};
        Vec3 to{-from.x, 0, -from.z + 0.5f};
        std::vector<Vec3> corners;
        Vec3 end;
        mesh.FindPath(from, to, corners, end);
        corners.push_back(end);
        ways.push_back(corners);
    }
    return ways;
}

// Builds `rebuilt` again for each state in turn and compares it with a mesh built from scratch.
void ExpectRebuildsLikeFreshBuilds(const std::vector<unsigned>& states, const eng::NavSettings& settings) {
    eng::NavMesh rebuilt;
    unsigned previous = 0;
    for (unsigned state : states) {
        SCOPED_TRACE(testing::Message() << "pieces " << state << " after " << previous);
        const eng::NavGeometry g = Yard(state);
        ASSERT_TRUE(rebuilt.Build(g, settings));
        eng::NavMesh fresh;
        ASSERT_TRUE(fresh.Build(g, settings));
        EXPECT_EQ(rebuilt.PolygonCount(), fresh.PolygonCount());
        EXPECT_EQ(rebuilt.Fingerprint(), fresh.Fingerprint());
        EXPECT_EQ(Ways(rebuilt), Ways(fresh));
        previous = state;
    }
}

TEST(NavRebuildTest, AMeshBuiltAgainAfterChangesIsTheMeshBuiltFromScratch) {
    std::vector<unsigned> alone = {0};
    // Every piece alone, coming and going: each change small.
    for (int i = 0; i < kPieceCount; ++i) {
        alone.push_back(1u << i);
        alone.push_back(0);
    }
    std::vector<unsigned> states = {0, 1, 3, 1, 0, (1u << kPieceCount) - 1, 0};
    states.insert(states.end(), alone.begin(), alone.end());
    std::mt19937 rng(11);
    for (int i = 0; i < 24; ++i) states.push_back(static_cast<unsigned>(rng()) & ((1u << kPieceCount) - 1));
    {
        SCOPED_TRACE("the default agents");
        ExpectRebuildsLikeFreshBuilds(states, eng::NavSettings{});
    }
    // Wider agents keep farther from everything: the spans a change decides reach farther too.
    eng::NavSettings wide;
    wide.agentRadius = 0.7f;
    wide.agentMaxClimb = 0.45f;
    SCOPED_TRACE("wide agents");
    ExpectRebuildsLikeFreshBuilds(alone, wide);
}

TEST(NavRebuildTest, FingerprintsTellMeshesApart) {
    eng::NavMesh a, b;
    EXPECT_EQ(a.Fingerprint(), 0u) << "no mesh yet";
    ASSERT_TRUE(a.Build(Yard(0), eng::NavSettings{}));
    ASSERT_TRUE(b.Build(Yard(1), eng::NavSettings{}));
    EXPECT_NE(a.Fingerprint(), 0u);
    EXPECT_NE(a.Fingerprint(), b.Fingerprint());
    ASSERT_TRUE(b.Build(Yard(0), eng::NavSettings{}));
    EXPECT_EQ(a.Fingerprint(), b.Fingerprint());
}

class NavWorldChangeTest : public NavFixture {
  protected:
    NavPathStatus Find(Vec3 from, Vec3 to) {
        return eng::NavWorld::Of(engine).FindPath(from, to, corners, end);
    }
    std::vector<Vec3> corners;
    Vec3 end;
};

// A wall across the line from (-3, 0, 0) to (3, 0, 0), changed after a first way was found: the next way must
// follow the mesh of the change.
TEST_F(NavWorldChangeTest, TheWayAfterAChangeFollowsIt) {
    struct Case {
        const char* what;
        bool activeBefore;
        Vec3 placeBefore;
        void (*change)(eng::NavObstacle&, eng::NavWorld&);
        bool blocksAfter;
    };
    const Case cases[] = {
        {"a wall opened",
         false,
         {0, 0, 0},
         [](eng::NavObstacle& w, eng::NavWorld&) { w.gameObject().SetActive(true); },
         true},
        {"a wall removed",
         true,
         {0, 0, 0},
         [](eng::NavObstacle& w, eng::NavWorld&) { w.gameObject().SetActive(false); },
         false},
        {"a wall made thin and short, off the line",
         true,
         {0, 0, 0},
         [](eng::NavObstacle& w, eng::NavWorld&) {
             w.SetBox({0, 0.5f, 4}, {0.4f, 1, 1});
         },
         false},
        {"a wall moved onto the line",
         true,
         {-5, 0, 5},
         [](eng::NavObstacle& w, eng::NavWorld& world) {
             w.transform().SetPosition({0, 0, 0});
             world.MarkDirty();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.SetActiveScene(std::make_unique<eng::Scene>("nav", 1));
        Floor({0, 0, 0}, {12, 12});
        eng::NavObstacle* wall = Box(c.placeBefore.x, c.placeBefore.z, {0.4f, 1, 6});
        wall->gameObject().SetActive(c.activeBefore);
        ASSERT_EQ(Find({-3, 0, 0}, {3, 0, 0}), NavPathStatus::Complete);
        const bool blockedBefore = corners.size() > 2;
        ASSERT_NE(blockedBefore, c.blocksAfter) << "the case must change the way";

        c.change(*wall, eng::NavWorld::Of(engine));
        ASSERT_EQ(Find({-3, 0, 0}, {3, 0, 0}), NavPathStatus::Complete);
        if (c.blocksAfter) {
            EXPECT_FALSE(CrossesRect(corners, {-0.2f, -3}, {0.2f, 3}));
            EXPECT_GT(PathLength(corners), 2 * std::hypot(3.0f, 3.0f));
        } else {
            EXPECT_EQ(corners.size(), 2u);
            EXPECT_NEAR(PathLength(corners), 6.0f, 0.05f);
        }
    }
}

}  // namespace
