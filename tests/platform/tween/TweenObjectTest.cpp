// Tweens of scene objects driven by engine frames: moves, jumps, punches, rotations, paths, object lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::Quat;
using eng::RotateMode;
using eng::Tween;
using eng::Vec3;
namespace tw = eng::tween;

void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Compares what two rotations do to the axes (angles from acos lose precision near zero).
void ExpectSameRotation(Quat a, Quat b, const char* what = "") {
    // Two perpendicular directions pin down a rotation, and q and -q turn them alike, so the sign
    // of the quaternion does not matter.
    ExpectNear(a * Vec3::Forward(), b * Vec3::Forward(), 1e-4f, what);
    ExpectNear(a * Vec3::Up(), b * Vec3::Up(), 1e-4f, what);
}

// Each test gets a fresh engine with an active scene. Make adds objects to that scene and Frames
// advances the whole engine, so tweens run as part of ordinary frames and object destruction is
// handled there too.
class TweenObjects : public ::testing::Test {
  protected:
    TweenObjects() {
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        te.Clear();
    }
    ~TweenObjects() override { te.Clear(); }
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        return *engine.ActiveScene()->CreateObject(name, parent);
    }
    void Frames(float dt, int n) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    eng::Engine engine;
    eng::TweenEngine& te = eng::TweenEngine::Of(engine);
};

TEST_F(TweenObjects, MovesReachTheirTargetsInWorldAndLocalSpace) {
    GameObject& parent = Make("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& child = Make("child", &parent);
    GameObject& other = Make("other");
    // Move aims at a world position. With the parent at x = 10, the world target 12 must come out
    // as local x = 2.
    tw::Move(child, {12, 1, 0}, 0.5f);
    tw::LocalMove(other, {1, 2, 3}, 0.5f);
    // One frame more than the 0.5 s needs, so rounding in the summed frame times cannot leave the
    // tweens unfinished.
    Frames(0.1f, 6);
    ExpectNear(child.transform().Position(), {12, 1, 0}, 1e-5f);
    ExpectNear(child.transform().LocalPosition(), {2, 1, 0}, 1e-5f);
    EXPECT_EQ(other.transform().LocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenObjects, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    GameObject& o = Make("o");
    tw::LocalMoveY(o, 2.0f, 1.0f).SetEase(Ease::Linear);
    tw::ScaleX(o, 3.0f, 1.0f);
    Frames(0.25f, 2);
    Vec3 p = o.transform().LocalPosition();
    // Plays another writer halfway through: x and z change while y keeps the tween's value. A
    // tween that wrote the whole vector would undo the 5 and the -1 on its next step.
    o.transform().SetLocalPosition({5, p.y, -1});
    Frames(0.25f, 2);
    EXPECT_EQ(o.transform().LocalPosition(), (Vec3{5, 2, -1}));
    EXPECT_EQ(o.transform().LocalScale(), (Vec3{3, 1, 1}));
}

TEST_F(TweenObjects, JumpsArcAndLandExactlyOnTheirEnd) {
    struct Case {
        int jumps;
        Vec3 end;
    };
    // The ends lie level with the start, above it and below it, so the arc is checked on flat,
    // rising and falling lines.
    for (const Case& c : {Case{1, {2, 0, 0}}, Case{2, {0.3f, 1.7f, -0.9f}}, Case{3, {0, -0.5f, 4}}}) {
        GameObject& o = Make("jumper");
        o.transform().SetLocalPosition({0, 0, 0});
        tw::LocalJump(o, c.end, 1.0f, c.jumps, 1.2f).SetEase(Ease::Linear);
        std::vector<float> lift;  // height above the straight line at each frame
        for (int i = 1; i <= 120; ++i) {
            engine.Frame(0.01f);
            // The share of the 1.2 s that has passed. With a linear ease and a start at the
            // origin, the straight line is at end.y * t, and subtracting that leaves only the hop.
            float t = std::min(1.0f, i * 0.01f / 1.2f);
            lift.push_back(o.transform().LocalPosition().y - c.end.y * t);
        }
        Frames(0.01f, 2);  // summed frame times fall a hair short of 1.2 s
        SCOPED_TRACE(c.jumps);
        EXPECT_EQ(o.transform().LocalPosition(), c.end);
        // Every hop reaches the jump power in its middle and comes down to the line between hops.
        for (int k = 0; k < c.jumps; ++k) {
            // lift[i - 1] belongs to frame i, hence the -1. A single hop peaks at frame 60, index
            // 59; the second of two hops peaks at frame 90, index 89.
            int mid = static_cast<int>((k + 0.5f) / c.jumps * 120) - 1;
            EXPECT_NEAR(lift[static_cast<std::size_t>(mid)], 1.0f, 0.01f) << "hop " << k;
            if (k > 0) {
                int between = static_cast<int>(static_cast<float>(k) / c.jumps * 120) - 1;
                // The tolerance is wider than at the top because a hop is steep where it lands, so
                // a small timing error costs more height.
                EXPECT_NEAR(lift[static_cast<std::size_t>(between)], 0.0f, 0.05f) << "between hops " << k;
            }
        }
        // The small margin allows for rounding; otherwise no frame may dip below the line.
        EXPECT_FALSE(std::any_of(lift.begin(), lift.end(), [](float h) { return h < -1e-4f; }));
    }
}

TEST_F(TweenObjects, PunchesSwingAroundTheStartAndReturnExactly) {
    struct Case {
        float elasticity;
        bool swingsBack;
    };
    // Elasticity 1 must carry the scale past its start to the other side, while 0 must keep it on
    // the punched side.
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
        GameObject& o = Make("punched");
        o.transform().SetLocalScale({1, 1, 1});
        o.transform().SetLocalPosition({3, 0, 0});
        tw::PunchScale(o, {0.4f, 0.4f, 0.4f}, 0.66f, 5, c.elasticity).SetEase(Ease::OutSine);
        tw::PunchPosition(o, {0.01f, 0, 0.01f}, 0.2f, 10, c.elasticity);
        // Both begin at the resting scale, so lo stays exactly 1 unless some frame goes below it.
        float lo = 1, hi = 1;
        // 0.7 s outlasts both the 0.66 s scale punch and the 0.2 s position punch.
        for (int i = 0; i < 70; ++i) {
            engine.Frame(0.01f);
            lo = std::min(lo, o.transform().LocalScale().x);
            hi = std::max(hi, o.transform().LocalScale().x);
        }
        SCOPED_TRACE(c.elasticity);
        EXPECT_GT(hi, 1.2f);
        if (c.swingsBack)
            EXPECT_LT(lo, 0.95f);
        else
            EXPECT_GE(lo, 1.0f);
        // Compared exactly: a punch that ended a rounding error away would make the object drift
        // over repeated punches.
        EXPECT_EQ(o.transform().LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(o.transform().LocalPosition(), (Vec3{3, 0, 0}));
    }
}

TEST_F(TweenObjects, SquashFlattensAndWidensThenSpringsBackToTheObjectsOwnScale) {
    GameObject& o = Make("landed");
    o.transform().SetLocalScale({2, 2, 2});
    tw::Squash(o, 0.3f, 0.4f);
    float lowest = 2, widest = 2;
    for (int i = 0; i < 45; ++i) {
        engine.Frame(0.01f);
        Vec3 s = o.transform().LocalScale();
        // widest is the width at the flattest frame, not the largest width seen. If y never
        // dropped it would stay at 2 and the check below would fail.
        if (s.y < lowest) {
            lowest = s.y;
            widest = s.x;
        }
        EXPECT_FLOAT_EQ(s.x, s.z);
    }
    // The full amount of 0.3 would bring y down to 1.4. The limit of 1.6 leaves room for frames
    // that miss the exact lowest point.
    EXPECT_LT(lowest, 2 * (1 - 0.2f)) << "flattened by most of the amount";
    EXPECT_GT(widest, 2.0f) << "and wider while flat";
    EXPECT_EQ(o.transform().LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenObjects, RelativeRotationsKeepWholeTurns) {
    GameObject& o = Make("spinner");
    // 60 degrees a second. A rotation of 360 degrees equals no rotation, so the tween can only
    // show the turn if it works from the angles and not just from the two end rotations.
    tw::LocalRotate(o, {0, 360, 0}, 6.0f).SetRelative().SetEase(Ease::Linear);
    GameObject& blade = Make("blade");
    tw::LocalRotate(blade, {0, 0, 3600}, 5.0f).SetRelative().SetEase(Ease::Linear);
    GameObject& plain = Make("plain");
    tw::LocalRotate(plain, {0, 360, 0}, 6.0f).SetEase(Ease::Linear);  // a plain target of 360 is no turn

    Frames(0.05f, 1);
    // 36 degrees of the blade's ten turns in 5 s after the first 0.05 s.
    EXPECT_NEAR(eng::Angle(blade.transform().LocalRotation(), Quat::Identity()), 36.0f, 0.05f);
    // Together with the first frame this makes 30 frames, 1.5 s, which is 90 degrees for the
    // spinner.
    Frames(0.05f, 29);  // 1.5 s
    ExpectNear(o.transform().Forward(), Vec3::Right(), 1e-4f, "a quarter turn");
    Frames(0.05f, 30);  // 3 s
    ExpectNear(o.transform().Forward(), -Vec3::Forward(), 1e-4f, "half a turn");
    ExpectNear(plain.transform().Forward(), Vec3::Forward(), 1e-4f, "the plain target stays");
    // Brings the total to 121 frames, 6.05 s, one frame past the longest tween. The blade has been
    // at rest since 5 s.
    Frames(0.05f, 61);
    ExpectSameRotation(o.transform().LocalRotation(), Quat::Identity(), "a whole turn");
    ExpectSameRotation(blade.transform().LocalRotation(), Quat::Identity(), "ten whole turns");
}

TEST_F(TweenObjects, RotationModesChooseTheirWay) {
    // From 350 degrees to 0: the shortest way passes 355, angle by angle passes 175.
    GameObject& fast = Make("fast");
    GameObject& beyond = Make("beyond");
    // Both start from the same angle, so only the rotate mode can make them differ.
    for (GameObject* o : {&fast, &beyond}) o->transform().SetLocalEulerAngles({0, 350, 0});
    tw::LocalRotate(fast, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tw::LocalRotate(beyond, {0, 0, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Half of the duration. Over the 10 degrees of the short way that gives 355; over the 350
    // degrees counted down to 0 it gives 175.
    Frames(0.1f, 5);
    EXPECT_NEAR(fast.transform().LocalEulerAngles().y, 355.0f, 0.05f);
    EXPECT_NEAR(beyond.transform().LocalEulerAngles().y, 175.0f, 0.05f);

    // World-axis add: the angles are applied about the world axes, after the start rotation.
    GameObject& item = Make("item");
    Quat start = Quat::Euler({30, 0, 0});
    item.transform().SetRotation(start);
    tw::Rotate(item, {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Frames(0.1f, 10);
    // The right-hand factor acts first: the item is tilted, then turned about the world's Y axis.
    // Swapping the factors would turn it about its own tilted axis.
    Quat expected = Quat::Euler({0, 90, 0}) * start;
    ExpectSameRotation(item.transform().Rotation(), expected);
}

TEST_F(TweenObjects, LinearPathsMoveAtConstantSpeedThroughEveryCorner) {
    GameObject& o = Make("walker");
    const Vec3 points[] = {{1, 0, 0}, {1, 0, 3}};  // 1 + 3 units long
    // The path begins where the object stands, here the origin, so the points list only what comes
    // after. At 4 units in 1 s the corner is reached after 0.25 s.
    tw::Path(o, points, 1.0f, eng::PathType::Linear).SetEase(Ease::Linear);
    Frames(0.25f, 1);
    ExpectNear(o.transform().Position(), {1, 0, 0}, 1e-5f, "corner after a quarter");
    Frames(0.25f, 1);
    // Two units in: one along x to the corner and one along z after it.
    ExpectNear(o.transform().Position(), {1, 0, 1}, 1e-5f);
    Frames(0.25f, 2);
    EXPECT_EQ(o.transform().Position(), (Vec3{1, 0, 3}));
}

TEST_F(TweenObjects, CatmullRomPathsPassThroughTheWaypointsEvenly) {
    // The arc an item flies along: eleven points rising to 3 units above the straight line and back.
    GameObject& o = Make("coin");
    std::vector<Vec3> arc;
    for (int i = 0; i <= 10; ++i)
        arc.push_back({0.4f * i, 15.0f / 5.0f * std::sin(i * eng::kPi / 10), -0.2f * i});
    // Standing on the first waypoint already, the object has no extra leg to travel before the
    // arc.
    o.transform().SetLocalPosition(arc[0]);
    Tween t = tw::LocalPath(o, arc, 0.66f, eng::PathType::CatmullRom, 10).SetEase(Ease::Linear);
    std::vector<Vec3> trail{o.transform().LocalPosition()};
    // Runs until the handle goes dead instead of for a fixed number of frames, so the last entry
    // of the trail is the final position.
    while (t.IsActive()) {
        engine.Frame(0.001f);
        trail.push_back(o.transform().LocalPosition());
    }
    EXPECT_EQ(trail.back(), arc.back());
    // Frames move about 0.012 units, so every waypoint lies within half of that of some frame's position.
    for (const Vec3& p : arc) {
        float nearest = 1e9f;
        for (const Vec3& q : trail) nearest = std::min(nearest, eng::Distance(p, q));
        EXPECT_LT(nearest, 0.007f);
    }
    trail.pop_back();  // the last frame only covers what was left
    std::vector<float> steps;
    for (std::size_t i = 1; i < trail.size(); ++i) steps.push_back(eng::Distance(trail[i - 1], trail[i]));
    float mean = 0;
    for (float s : steps) mean += s;
    mean /= static_cast<float>(steps.size());
    // The legs differ in length, about 1.03 units at the foot of the arc and 0.47 at its top.
    // Giving each leg equal time would make the steps differ by about a factor of two, far outside
    // 5 percent.
    for (float s : steps) EXPECT_NEAR(s, mean, mean * 0.05f);
}

TEST_F(TweenObjects, ATweenOnADestroyedObjectStopsWithoutCallbacks) {
    GameObject& doomed = Make("doomed");
    GameObject& keeper = Make("keeper");
    int updates = 0, completes = 0, kills = 0, after = 0;
    Tween t = tw::Move(doomed, {5, 0, 0}, 1.0f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    float v = 0;
    eng::Sequence s = tw::NewSequence(te);
    // The first item targets the doomed object; the value and the callback after it do not depend
    // on any object.
    s.Append(tw::Scale(doomed, 2.0f, 0.5f))
        .Append(tw::Value(te, 0, 1, 0.5f, [&v](float x) { v = x; }))
        .AppendCallback([&] { ++after; });
    Tween keep = tw::LocalMove(keeper, {1, 0, 0}, 1.0f);
    Frames(0.1f, 2);
    doomed.Destroy();
    Frames(0.1f, 1);  // the object goes at the end of this frame
    // Read only after the frame in which the object goes, because the tween may still update
    // during that frame.
    int updatesBefore = updates;
    // 15 frames in all, 1.5 s, longer than the 1 s that the sequence and the keeper's move each
    // take.
    Frames(0.1f, 12);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    // Losing the target is neither a completion nor a kill, so code relying on either callback
    // hears nothing.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(t.IsActive());
    // The sequence skips the dead object's tween and plays the rest.
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(keeper.transform().LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(keep.IsActive());
}

TEST_F(TweenObjects, TweensAndDelayedCallsIgnoreDeactivation) {
    GameObject& o = Make("hidden");
    // Deactivated before the tweens are created, so both starting and running on an inactive
    // object are covered.
    o.SetActive(false);
    bool called = false;
    tw::LocalMove(o, {0, 3, 0}, 0.3f);
    tw::DelayedCall(
        te, 0.3f, [&] { called = true; }, true);
    Frames(0.1f, 4);
    EXPECT_EQ(o.transform().LocalPosition(), (Vec3{0, 3, 0}));
    EXPECT_TRUE(called);
}

TEST_F(TweenObjects, EngineFramesDriveScaledAndUnscaledClocks) {
    GameObject& slow = Make("slow");
    GameObject& real = Make("real");
    engine.time().timeScale = 0.5f;
    tw::LocalMoveX(slow, 1.0f, 1.0f).SetEase(Ease::Linear);
    tw::LocalMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // One real second, but half a second of scaled time: slow gets halfway while real, switched to
    // the unscaled clock by SetUpdate(true), arrives.
    Frames(0.1f, 10);
    EXPECT_NEAR(slow.transform().LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(real.transform().LocalPosition().x, 1.0f);
}

TEST_F(TweenObjects, KillByObjectStopsOnlyItsTweens) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Tween m = tw::Move(a, {1, 0, 0}, 1.0f);
    Tween s = tw::Scale(a, 2.0f, 1.0f);
    Tween other = tw::Move(b, {1, 0, 0}, 1.0f);
    Frames(0.1f, 1);
    // The result is the number of tweens stopped: the move and the scale of a.
    EXPECT_EQ(tw::Kill(a), 2);
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(other.IsActive());
    // With true the tween is completed first, so b lands on its target although only 0.1 s of 1 s
    // has passed.
    EXPECT_EQ(tw::Kill(b, true), 1);
    EXPECT_EQ(b.transform().Position(), (Vec3{1, 0, 0}));
}

TEST(TweenEngines, EachEngineRunsTheTweensOfItsOwnObjects) {
    eng::Engine one, two;
    EXPECT_NE(&eng::TweenEngine::Of(one), &eng::TweenEngine::Of(two));
    one.SetActiveScene(std::make_unique<eng::Scene>("one", 1));
    two.SetActiveScene(std::make_unique<eng::Scene>("two", 1));
    GameObject& a = *one.ActiveScene()->CreateObject("a");
    GameObject& b = *two.ActiveScene()->CreateObject("b");
    tw::LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear);
    tw::LocalMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(eng::TweenEngine::Of(one).ActiveCount(), 1);
    EXPECT_EQ(eng::TweenEngine::Of(two).ActiveCount(), 1);
    // Only the first engine gets a frame, so b must still be at its start.
    one.Frame(0.25f);
    EXPECT_FLOAT_EQ(a.transform().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(b.transform().LocalPosition().x, 0) << "the other engine's frame moved it";
    // The call names no engine: the tween is found through the object, and the first engine's
    // count stays at 1.
    EXPECT_EQ(tw::Kill(b), 1);
    EXPECT_EQ(eng::TweenEngine::Of(one).ActiveCount(), 1);
}

// The scene is never made active in an engine, so there is no tween engine to use. The call
// returns a dead handle instead of failing.
TEST(TweenEngines, AnObjectThatNoEngineRunsGetsNoTween) {
    eng::Scene alone("alone", 1);
    GameObject& o = *alone.CreateObject("o");
    EXPECT_FALSE(tw::LocalMoveX(o, 1.0f, 0.5f).IsActive());
}

}  // namespace
