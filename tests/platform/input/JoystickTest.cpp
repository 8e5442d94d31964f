/*
 * Runs an on-screen stick through whole engine frames and checks its axes, its visual and how
 * often it reports a release. A test hands its pointer events to Frame(), a hook in the input
 * phase pushes them into the engine's input, and the stick turns them into axes in that same
 * frame. Keys and scripted axes are set directly on the input and stay until changed. The tests
 * also settle which source wins: scripted axes over a drag, and a drag over keys. Screen y grows
 * downwards while the vertical axis grows upwards, so expected values flip the sign.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Joystick.h"

using namespace eng;

namespace {

// Each test gets its own engine, scene and stick. Members are destroyed in reverse order, so held,
// declared last, drops its subscription while the engine still exists.
class JoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Of(engine).SetSize(540, 960);
        auto scene = std::make_unique<Scene>("joystick", 1);
        engine.SetActiveScene(std::move(scene));
        stickObject = engine.ActiveScene()->CreateObject("Joystick");
        stick = stickObject->AddComponent<Joystick>();
        held += stick->OnRelease.Add([this] { ++releases; });
        // The engine starts each input frame afresh; the test's events arrive as an input source would.
        engine.AddPhaseHook(Engine::Phase::Input, [this](float) {
            for (const PointerEvent& e : pending) engine.input().PushPointer(e);
            pending.clear();
        });
    }
    // Runs before the members are destroyed, so the engine these two calls need is still there.
    void TearDown() override {
        Joystick::SetInterfaceHitTest(engine, {});
        Screen::Of(engine).Reset();
    }

    // One frame with these pointer events, run through the engine so the stick reads them in its input phase.
    void Frame(std::initializer_list<PointerEvent> events = {}) {
        // Replaces whatever was there, so a call without arguments runs a frame with no new
        // pointer events; a finger already down stays down.
        pending.assign(events.begin(), events.end());
        engine.Frame(1.0f / 60);
    }
    // The ring's radius in pixels on the 540 wide screen: 0.14 * 540 = 75.6. It holds only for the
    // size set in SetUp and the stick's default radius; a test that changes either has to work out
    // its own.
    float Ring() const { return 0.14f * 540; }

    Engine engine;
    GameObject* stickObject = nullptr;
    Joystick* stick = nullptr;
    int releases = 0;
    std::vector<PointerEvent> pending;
    test_support::Subscriptions held;
};

constexpr Vec2 kStart{200, 500};

TEST_F(JoystickTest, DragAxesFollowTheKnobInsideAndOutsideTheRing) {
    struct Case {
        const char* name;
        Vec2 offset;  // finger offset from where it went down, in ring radii (screen y down)
        Vec2 axes;
    };
    // Offsets are in radii, so {3, -4} has length 5 and is cut to {0.6, -0.8}, read as {0.6, 0.8}
    // with y flipped. {0.02, 0.02} is about 0.028 long and falls in the dead zone, while 0.1 comes
    // through as 0.1: the axes are not stretched to start from zero at the zone's edge.
    const Case cases[] = {
        {"half right", {0.5f, 0}, {0.5f, 0}},
        {"full up", {0, -1}, {0, 1}},
        {"down past the ring is clamped", {0, 2}, {0, -1}},
        {"diagonal outside keeps its direction", {3, -4}, {0.6f, 0.8f}},
        {"inside the dead zone reads zero", {0.02f, 0.02f}, {0, 0}},
        {"just past the dead zone reads raw", {-0.1f, 0}, {-0.1f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({{PointerPhase::Down, kStart, 7}});
        ASSERT_TRUE(stick->IsDragging());
        // For "half right" the finger goes 0.5 * 75.6 = 37.8 pixels to the right, to (237.8, 500).
        Frame({{PointerPhase::Move, kStart + c.offset * Ring(), 7}});
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4f);
        JoystickVisual v = stick->Visual();
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.center, kStart);
        // The knob stays within the ring even when the finger is beyond it; the small margin
        // allows for float rounding.
        EXPECT_LE((v.knob - v.center).Length(), v.ringRadius + 1e-3f);
        // Ends the drag so that the next case starts from its own Down.
        Frame({{PointerPhase::Up, kStart + c.offset * Ring(), 7}});
        EXPECT_FALSE(stick->IsDragging());
    }
}

TEST_F(JoystickTest, ReleaseResetsAxesAndRaisesOnce) {
    Frame({{PointerPhase::Down, kStart, 0}});
    Frame({{PointerPhase::Move, kStart + Vec2{Ring(), 0}, 0}});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_EQ(releases, 0);

    Frame({{PointerPhase::Up, kStart + Vec2{Ring(), 0}, 0}});
    // Checked right after the frame with the Up: the axes, the visual and the release all change
    // in that frame, not in the next.
    EXPECT_EQ(stick->Axes(), Vec2(0, 0));
    EXPECT_FALSE(stick->Visual().visible);
    EXPECT_EQ(releases, 1);

    // Frames at rest must not raise the release again.
    Frame();
    Frame();
    EXPECT_EQ(releases, 1);

    // The ring floats: the next drag starts where the finger goes down this time.
    Frame({{PointerPhase::Down, {400, 800}, 0}, {PointerPhase::Move, {400, 800 - Ring() * 0.5f}, 0}});
    EXPECT_EQ(stick->Visual().center, Vec2(400, 800));
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, OnlyTheFirstFingerSteers) {
    Frame({{PointerPhase::Down, kStart, 1}});
    // The second finger lands while the first moves a full radius down; only the first one's move
    // may show, as -1 on the vertical axis.
    Frame({{PointerPhase::Down, {10, 10}, 2}, {PointerPhase::Move, kStart + Vec2{0, Ring()}, 1}});
    // Moving and lifting the second finger neither steers nor ends the first one's drag, and
    // raises no release.
    Frame({{PointerPhase::Move, {500, 10}, 2}, {PointerPhase::Up, {500, 10}, 2}});
    EXPECT_TRUE(stick->IsDragging());
    EXPECT_NEAR(stick->Vertical(), -1, 1e-4f);
    EXPECT_EQ(releases, 0);
}

TEST_F(JoystickTest, PointersClaimedByTheInterfaceNeverStartADrag) {
    // Claims the strip above y = 100, as a button bar at the top would.
    Joystick::SetInterfaceHitTest(engine, [](const PointerEvent& e) { return e.position.y < 100; });
    Frame({{PointerPhase::Down, {270, 50}, 0}});
    // The claim holds for the whole press: this move is longer than the ring's radius and still
    // starts no drag.
    Frame({{PointerPhase::Move, {400, 50}, 0}});
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Axes(), Vec2(0, 0));
    Frame({{PointerPhase::Up, {400, 50}, 0}});
    // No drag began, so lifting the finger is not a release.
    EXPECT_EQ(releases, 0);

    Frame({{PointerPhase::Down, {270, 500}, 0}});
    EXPECT_TRUE(stick->IsDragging());
}

TEST_F(JoystickTest, KeysFeedTheAxesWhenNoFingerDrags) {
    InputState& in = engine.input();
    in.PressKey(Key::W);
    Frame();
    EXPECT_EQ(stick->Axes(), Vec2(0, 1));
    in.PressKey(Key::Right);
    Frame();
    // Up and right together give (1, 1), brought to length 1: 1 / sqrt(2) is about 0.7071 on each
    // axis. Without that, diagonals would steer harder than straight directions.
    EXPECT_NEAR(stick->Horizontal(), 0.70710f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.70710f, 1e-4f);

    // A drag takes over from the keys while it lasts.
    Frame({{PointerPhase::Down, kStart, 0}, {PointerPhase::Move, kStart + Vec2{-Ring(), 0}, 0}});
    EXPECT_EQ(stick->Axes(), Vec2(-1, 0));
    Frame({{PointerPhase::Up, kStart, 0}});
    // W and Right were held all along, so they steer again in the very frame the finger lifts.
    EXPECT_NEAR(stick->Horizontal(), 0.70710f, 1e-4f);
    EXPECT_EQ(releases, 1) << "lifting the finger is a release even while keys steer on";

    in.ReleaseKey(Key::W);
    in.ReleaseKey(Key::Right);
    Frame();
    EXPECT_EQ(stick->Axes(), Vec2(0, 0));
    // Letting go of the keys brings the axes to rest and so counts as a release too, once.
    EXPECT_EQ(releases, 2);
    Frame();
    EXPECT_EQ(releases, 2);

    stick->useKeyboard = false;
    in.PressKey(Key::A);
    Frame();
    EXPECT_EQ(stick->Axes(), Vec2(0, 0));
}

TEST_F(JoystickTest, ScriptedStickOverridesDragAndKeys) {
    InputState& in = engine.input();
    in.PressKey(Key::S);
    // Key and drag are both in use before the script sets its axes, so the checks below show it
    // winning over the two at once.
    Frame({{PointerPhase::Down, kStart, 0}, {PointerPhase::Move, kStart + Vec2{Ring(), 0}, 0}});
    in.SetExternalStick(Vec2{0.3f, -0.4f});
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), -0.4f, 1e-6f);

    in.SetExternalStick(Vec2{3, 4});
    Frame();
    // (3, 4) has length 5 and has to come out with length 1.
    EXPECT_NEAR(stick->Axes().Length(), 1, 1e-5f) << "scripted axes are held to the unit circle";

    // Clearing the scripted stick differs from setting it to {0, 0}: nullopt hands control back,
    // while zero is still a scripted value, at rest.
    in.SetExternalStick(std::nullopt);
    Frame();
    EXPECT_EQ(stick->Axes(), Vec2(1, 0)) << "the drag is back in charge";

    // A scripted stick returning to rest lets go like a finger would.
    Frame({{PointerPhase::Up, kStart, 0}});
    in.ReleaseKey(Key::S);
    in.SetExternalStick(Vec2{0, 1});
    Frame();
    // Lifting the finger above has already raised releases, so only the difference from here on is
    // checked.
    int before = releases;
    in.SetExternalStick(Vec2{0, 0});
    Frame();
    EXPECT_EQ(releases, before + 1);
}

TEST_F(JoystickTest, InactiveStickReadsNothingAndForgetsItsDrag) {
    Frame({{PointerPhase::Down, kStart, 0}, {PointerPhase::Move, kStart + Vec2{Ring(), 0}, 0}});
    stickObject->SetActive(false);
    // No frame has run since SetActive(false): the drag and the axes are dropped by the
    // deactivation itself.
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Axes(), Vec2(0, 0));
    Frame({{PointerPhase::Down, kStart, 0}});
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_TRUE(Joystick::Enabled(engine).empty());

    stickObject->SetActive(true);
    // The Down sent while the stick was inactive is not made up for; a drag needs a new one.
    Frame({{PointerPhase::Down, kStart, 0}});
    EXPECT_TRUE(stick->IsDragging());
    ASSERT_EQ(Joystick::Enabled(engine).size(), 1u);

    // Once destroyed the stick's input hook is gone too: later frames must not reach it.
    stickObject->Destroy();
    // The first frame lets the destruction finish and the second sends a press. From here on stick
    // and stickObject must not be used, so the check goes through the engine.
    Frame();
    Frame({{PointerPhase::Down, kStart, 0}});
    EXPECT_TRUE(Joystick::Enabled(engine).empty());
}

TEST_F(JoystickTest, RingScalesWithTheScreenWidth) {
    Screen::Of(engine).SetSize(1080, 1920);
    stick->radius = 0.1f;
    Frame({{PointerPhase::Down, kStart, 0}, {PointerPhase::Move, kStart + Vec2{54, 0}, 0}});
    // The radius is a share of the width, 0.1 * 1080 = 108 pixels, so a move of 54 reads as 0.5.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(stick->Visual().ringRadius, 108);
}

}  // namespace
