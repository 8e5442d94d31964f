// The game's camera controller on a small rig built in code: screen fitting, zooms, fly-overs, the map
// camera, their overlaps and the input block they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/GameSession.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Ease.h"
#include "presentation/CameraController.h"
#include "presentation/PresentationTypes.h"

namespace {

// Watches the session's input block (the worker's joystick block) as the frames go by.
struct InputFlag {
    // Last sampled state. The two counters record changes of it, not samples, so a block lasting
    // many frames still counts once.
    bool blocked = false;
    int blocks = 0, unblocks = 0;
    // Compares with the previous sample, so the readings false, true, true, false give one block
    // and one unblock. A release and a new block between two samples go unseen.
    void Sample(bool now) {
        if (now && !blocked) ++blocks;
        if (!now && blocked) ++unblocks;
        blocked = now;
    }
    void Reset() {
        blocked = false;
        blocks = unblocks = 0;
    }
};

constexpr float kDt = 0.125f;  // exact in binary, so frame times land exactly on the waits

// Each test calls Build, starts shows on the controller and steps time with Frames, then compares
// the virtual cameras, the real camera and the session's input flag. The 1080x1920 screen gives an
// aspect of 0.5625, which is where the expected size of 7.3 comes from.
class CameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Screen::Of(engine).SetSize(1080, 1920); }
    void TearDown() override { eng::Screen::Of(engine).Reset(); }

    // The rig of a map scene: the real camera with its brain, the four virtual cameras, the worker, and the
    // controller. Starts it with one frame.
    void Build(bool start = true) {
        // Build may run several times in one test. Each call replaces the scene and reassigns all
        // the pointers below, so none may be kept from an earlier call. The tally in input is left
        // as it was.
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        eng::GameObject* main = scene->CreateObject("Main Camera");
        camera = main->AddComponent<eng::Camera>();
        brain = main->AddComponent<eng::CameraBrain>();
        // Two frames of kDt. Tests that need the view settled wait FramesFor(0.25f) + 1 frames.
        brain->blendTime = 0.25f;
        worker = Obj("worker", {0, 0, 0});
        car = Obj("car", {12, 0, 30});
        customer = Obj("customer", {-6, 0, 8});
        arrow = Obj("arrow", {4, 2, 14});
        eng::Vec3 offset = eng::VirtualCamera::OffsetFor(50, 0, 20);
        // The priorities rise from game to map, so a special camera takes the view from the game
        // camera just by being activated and gives it back when hidden. That is why the other
        // three start inactive.
        game = Vcam("game", 10, 5, true, worker, offset);
        tutorial = Vcam("tutorial", 20, 5, false, nullptr, offset);
        zoom = Vcam("zoom", 30, 6, false, nullptr, offset);
        map = Vcam("map", 40, 4.5f, false, nullptr, {});
        // The map camera follows nothing and has a zero offset, so it stays here, and the map test
        // can compare the real camera with this exact position.
        map->transform().SetPosition({100, 20, 100});
        controller = scene->CreateObject("CameraController")->AddComponent<CameraController>();
        controller->gameCamera = game;
        controller->tutorialCamera = tutorial;
        controller->zoomCamera = zoom;
        controller->mapCamera = map;
        // With start false the controller has not run yet, so a test can still read the sizes set
        // above before they are fitted.
        if (start) Frames(1);
    }
    eng::GameObject* Obj(const char* name, eng::Vec3 p) {
        eng::GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition(p);
        return o;
    }
    eng::VirtualCamera* Vcam(const char* name, int priority, float size, bool active, eng::GameObject* follow,
                             eng::Vec3 offset) {
        eng::GameObject* o = scene->CreateObject(name);
        auto* v = o->AddComponent<eng::VirtualCamera>();
        v->priority = priority;
        v->orthographicSize = size;
        v->bodyOffset = offset;
        v->Follow(follow);
        o->SetActive(active);
        return v;
    }
    // Samples the input flag after every frame, so a gap of a single frame between two overlapping
    // shows is counted as an extra unblock and block.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
            Blocked();
        }
    }
    // Reading also samples, so a change made by a direct call between frames is counted too.
    // Asking twice in a row adds nothing.
    bool Blocked() {
        input.Sample(GameSession::Of(engine).inputBlocked);
        return input.blocked;
    }
    // Both halves are needed: if only the tally were cleared while the session was still blocked,
    // the next sample would count a new block.
    void ResetInput() {
        GameSession::Of(engine).inputBlocked = false;
        input.Reset();
    }
    // Rounds to the nearest whole frame: 0.25 s is 2 frames, 3.5 s is 28.
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }
    bool Shown(eng::VirtualCamera* v) const { return v->gameObject().ActiveSelf(); }
    // Where on the screen the real camera shows `o`, relative to the centre.
    eng::Vec2 FromCentre(eng::GameObject* o) {
        eng::Vec3 s = camera->WorldToScreenPoint(o->transform().Position());
        // In pixels, so (0, 0) means that the object sits exactly in the middle of the view.
        return {s.x - eng::Screen::Of(engine).Width() / 2.0f, s.y - eng::Screen::Of(engine).Height() / 2.0f};
    }

    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;
    eng::CameraBrain* brain = nullptr;
    eng::GameObject *worker = nullptr, *car = nullptr, *customer = nullptr, *arrow = nullptr;
    eng::VirtualCamera *game = nullptr, *tutorial = nullptr, *zoom = nullptr, *map = nullptr;
    CameraController* controller = nullptr;
    InputFlag input;
};

TEST_F(CameraControllerTest, FitsTheEverydayViewToTheScreenKeepingTheVisibleWidth) {
    struct Case {
        int w, h;
        float size;
    };
    // The fitted size is 7.3 * 0.5625 / aspect. For 1536x2048 the aspect is 0.75, giving 5.475;
    // for 1080x2400 it is 0.45, giving 9.125; 540x960 has the same shape as 1080x1920 and so the
    // same size.
    Case cases[] = {{1080, 1920, 7.3f}, {1536, 2048, 5.475f}, {1080, 2400, 9.125f}, {540, 960, 7.3f}};
    for (const Case& c : cases) {
        eng::Screen::Of(engine).SetSize(c.w, c.h);
        // A fresh rig for each screen, so every case starts from the built sizes and not from the
        // previous fit.
        Build(false);
        EXPECT_EQ(game->orthographicSize, 5) << "not before the controller starts";
        Frames(1);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_FLOAT_EQ(game->orthographicSize, c.size) << what;
        EXPECT_FLOAT_EQ(tutorial->orthographicSize, c.size) << what;
        EXPECT_EQ(zoom->orthographicSize, 6) << what;
        EXPECT_EQ(map->orthographicSize, 4.5f) << what;
        EXPECT_FLOAT_EQ(camera->size, c.size) << what << ": the real camera shows the fitted view at once";
        // The visible width is twice the size times the aspect, 8.2125 units on every screen. Only
        // the visible height changes.
        EXPECT_NEAR(2 * camera->size * eng::Screen::Of(engine).Aspect(), 2 * 7.3f * 0.5625f, 1e-4f) << what;
    }
    // The window changes shape: the view is refitted.
    eng::Screen::Of(engine).SetSize(1536, 2048);
    // The last case left the size at 7.3. One frame is enough for a controller that is already
    // running to notice the new shape.
    Frames(1);
    EXPECT_FLOAT_EQ(game->orthographicSize, 5.475f);
}

// Shows started at given times, and when the input block and the special cameras are on.
struct Show {
    // Must be a multiple of kDt, since a show starts only when a frame time matches it.
    float at;
    enum Kind { Zoom, FlyOver } kind;
};
struct Interval {
    float from = -1, to = -1;  // [from, to); none when from < 0
    // Both ends are moved back by the same small tolerance, so a time equal to from is inside and
    // one equal to to is outside: {0, 3.5} holds at 3.375 but no longer at 3.5.
    bool Holds(float t) const { return from >= 0 && t >= from - 1e-4f && t < to - 1e-4f; }
};
struct TimelineCase {
    const char* name;
    std::vector<Show> shows;
    Interval blocked, zoomShown, tutorialShown;
};

TEST_F(CameraControllerTest, InputBlockAndSpecialCamerasFollowEveryShowToItsEnd) {
    // A zoom takes 0.5 s to close in, holds until 3 s and is back at 3.5 s. A fly-over's 2 s run
    // from the call and include its 0.5 s delay, so one started at 1 shows from 1.5 to 3.
    // Overlapping shows join up: zooms at 0 and 3.25 block from 0 to 3.25 + 3.5 = 6.75.
    std::vector<TimelineCase> cases = {
        {"one zoom: 3.5 s", {{0, Show::Zoom}}, {0, 3.5f}, {0, 3.5f}, {}},
        {"one fly-over, delay 0.5, back at 2", {{0, Show::FlyOver}}, {0.5f, 2}, {}, {0.5f, 2}},
        {"a second zoom 0.25 s later", {{0, Show::Zoom}, {0.25f, Show::Zoom}}, {0, 3.75f}, {0, 3.75f}, {}},
        {"a second zoom while the first eases back",
         {{0, Show::Zoom}, {3.25f, Show::Zoom}},
         {0, 6.75f},
         {0, 6.75f},
         {}},
        {"a fly-over inside a zoom", {{0, Show::Zoom}, {1, Show::FlyOver}}, {0, 3.5f}, {0, 3.5f}, {1.5f, 3}},
        {"a zoom outlasting a fly-over",
         {{0, Show::FlyOver}, {1, Show::Zoom}},
         {0.5f, 4.5f},
         {1, 4.5f},
         {0.5f, 2}},
        {"two fly-overs a second apart", {{0, Show::FlyOver}, {1, Show::FlyOver}}, {0.5f, 3}, {}, {0.5f, 3}},
    };
    for (const TimelineCase& c : cases) {
        ResetInput();
        Build();
        int callbacks = 0, flyOvers = 0;
        // Longer than the latest end, 6.75 s, plus the 0.25 s blend, so the final checks see a
        // settled view. It also lets each callback fire while the counters it captures by
        // reference still exist.
        float end = 8;
        for (int k = 0; k <= FramesFor(end); ++k) {
            float t = static_cast<float>(k) * kDt;
            // No frame at k = 0: a show starting at time 0 is checked straight after the call, so
            // a zoom has to block input and show its camera before any frame runs.
            if (k > 0) Frames(1);
            for (const Show& s : c.shows) {
                if (std::fabs(s.at - t) > 1e-4f) continue;
                // The comma after the FollowTarget call keeps ++flyOvers inside the unbraced else,
                // so zooms are not counted.
                if (s.kind == Show::Zoom)
                    controller->CameraZoomOnTarget(car);
                else
                    controller->FollowTarget(
                        arrow, 2, [&callbacks] { ++callbacks; }, 0.5f),
                        ++flyOvers;
            }
            ASSERT_EQ(Blocked(), c.blocked.Holds(t)) << c.name << " at " << t;
            ASSERT_EQ(Shown(zoom), c.zoomShown.Holds(t)) << c.name << " at " << t;
            ASSERT_EQ(Shown(tutorial), c.tutorialShown.Holds(t)) << c.name << " at " << t;
        }
        // The flag may drop only when the last overlapping show ends. If the first show to finish
        // cleared it, the table above would fail and these counts would rise to 2.
        EXPECT_EQ(input.blocks, 1) << c.name << ": one unbroken block";
        EXPECT_EQ(input.unblocks, 1) << c.name;
        EXPECT_EQ(controller->InputHolds(), 0) << c.name;
        EXPECT_EQ(zoom->orthographicSize, 6) << c.name << ": the zoom camera is back at its own size";
        EXPECT_EQ(callbacks, flyOvers) << c.name;
        EXPECT_EQ(brain->LiveCamera(), game) << c.name;
    }
}

TEST_F(CameraControllerTest, ZoomClosesInOnTheTargetHoldsAndEasesBackToItsOwnSize) {
    Build();
    controller->CameraZoomOnTarget(car);
    EXPECT_EQ(zoom->FollowTarget(), car);
    Frames(2);  // half the tween, default ease (out-quad)
    // Out-quad at half time has covered 0.75 of the way, so the size is 6 - 2 * 0.75 = 4.5.
    EXPECT_NEAR(zoom->orthographicSize, 6 + (4 - 6) * eng::Evaluate(eng::Ease::OutQuad, 0.5f), 1e-4f);
    Frames(2);
    EXPECT_EQ(zoom->orthographicSize, 4);
    EXPECT_EQ(brain->LiveCamera(), zoom);
    // The 0.25 s blend is over before the 0.5 s tween, so the real camera can be compared exactly
    // with the zoom camera.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->size, 4);
    EXPECT_NEAR(FromCentre(car).x, 0, 0.01f);
    EXPECT_NEAR(FromCentre(car).y, 0, 0.01f);

    car->transform().SetPosition({20, 0, 25});  // the car drives on: the view stays on it
    // Four frames have passed, and these 19 make 23, or 2.875 s: the last frame before the hold
    // ends at 3 s.
    Frames(FramesFor(2.5f) - 1);
    EXPECT_EQ(zoom->orthographicSize, 4) << "held until 3 s";
    EXPECT_NEAR(FromCentre(car).x, 0, 0.01f);

    // One frame to reach 3 s and four for the way back, 3.5 s in all. The camera is hidden only
    // once its size is 6 again.
    Frames(1 + FramesFor(0.5f));
    EXPECT_EQ(zoom->orthographicSize, 6);
    EXPECT_FALSE(Shown(zoom));
    Frames(FramesFor(0.25f) + 1);
    EXPECT_EQ(brain->LiveCamera(), game);
    EXPECT_FLOAT_EQ(camera->size, 7.3f);
    EXPECT_NEAR(FromCentre(worker).x, 0, 0.01f);
    EXPECT_NEAR(FromCentre(worker).y, 0, 0.01f);

    // A later zoom goes to the new target and comes back to the same designed size.
    controller->CameraZoomOnTarget(customer);
    // A zoom that took its return size from a view still in motion would drift from 6 over
    // repeated shows.
    Frames(FramesFor(3.5f));
    EXPECT_EQ(zoom->orthographicSize, 6);
}

TEST_F(CameraControllerTest, OverlappingZoomsHoldTheNewestTargetCloseUntilTheNewestEnds) {
    Build();
    controller->CameraZoomOnTarget(customer);
    Frames(FramesFor(0.5f));
    controller->CameraZoomOnTarget(car);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(zoom->FollowTarget(), car);
    EXPECT_NEAR(FromCentre(car).x, 0, 0.01f);
    EXPECT_EQ(camera->size, 4);
    Frames(FramesFor(2.25f));  // 3.25 s after the first zoom, 2.75 s into the second
    // Alone, the first zoom would have been easing back since 3 s.
    EXPECT_EQ(zoom->orthographicSize, 4) << "the first zoom's end does not pull the second one's view out";
    // Now 4 s after the first zoom and 3.5 s after the second, so the second one's timing decides
    // the end.
    Frames(FramesFor(0.75f));
    EXPECT_EQ(zoom->orthographicSize, 6);
    EXPECT_FALSE(Shown(zoom));
}

TEST_F(CameraControllerTest, FlyOverShowsTheArrowThenReturnsToTheWorkerAndCallsBack) {
    Build();
    int called = 0;
    controller->FollowTarget(
        arrow, 2, [&called] { ++called; }, 0.5f);
    // Three frames, 0.375 s: one short of the delay.
    Frames(FramesFor(0.5f) - 1);
    EXPECT_EQ(brain->LiveCamera(), game) << "the camera waits out the delay on the worker";
    Frames(1 + FramesFor(0.25f) + 1);
    EXPECT_EQ(brain->LiveCamera(), tutorial);
    EXPECT_NEAR(FromCentre(arrow).x, 0, 0.01f);
    EXPECT_NEAR(FromCentre(arrow).y, 0, 0.01f);
    EXPECT_FLOAT_EQ(camera->size, 7.3f) << "the tutorial camera has the fitted size";
    // A camera pitched down by 50 degrees has a forward y of -sin(50), so the negated arcsine
    // gives back the angle passed to OffsetFor in Build.
    EXPECT_NEAR(-std::asin(camera->transform().Forward().y) * eng::kRad2Deg, 50, 0.01f);
    EXPECT_EQ(called, 0);
    // Seven frames have run, and these 8 make 15, or 1.875 s. The next single frame reaches 2 s,
    // when the callback fires and the input is released together.
    Frames(FramesFor(2) - FramesFor(0.5f) - FramesFor(0.25f) - 2);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Blocked());
    Frames(FramesFor(0.25f) + 1);
    EXPECT_EQ(brain->LiveCamera(), game);
    EXPECT_NEAR(FromCentre(worker).x, 0, 0.01f);
    // Five more seconds, to show that the callback is not repeated.
    Frames(40);
    EXPECT_EQ(called, 1);
}

TEST_F(CameraControllerTest, MapCameraTakesTheViewWhileTheMapIsOpen) {
    Build();
    // The caller works out the map's size, as the controller leaves it alone when it fits the
    // everyday cameras. Here 4.5 * 0.5625 / 0.75 = 3.375, from the width and height passed in and
    // not from the current screen.
    controller->SetupMapCameraSize(CameraController::FitToScreen(4.5f, 1536, 2048));
    EXPECT_FLOAT_EQ(map->orthographicSize, 3.375f);
    controller->TapMapCamera(true);
    Frames(FramesFor(0.25f) + 1);
    EXPECT_EQ(brain->LiveCamera(), map);
    EXPECT_FLOAT_EQ(camera->size, 3.375f);
    EXPECT_EQ(camera->transform().Position(), eng::Vec3(100, 20, 100));
    // Unlike a zoom or a fly-over, the open map takes no hold on the input.
    EXPECT_FALSE(Blocked());
    controller->TapMapCamera(false);
    Frames(FramesFor(0.25f) + 1);
    EXPECT_EQ(brain->LiveCamera(), game);
    EXPECT_FLOAT_EQ(camera->size, 7.3f);
}

TEST_F(CameraControllerTest, MissingTargetsCamerasOrAnInactiveControllerShowNothing) {
    Build();
    int called = 0;
    auto callback = [&called] { ++called; };
    controller->CameraZoomOnTarget(nullptr);
    // The callback must still run, or a caller waiting for the fly-over to end would wait for
    // ever. The same holds for the inactive controller and the one without cameras below.
    controller->FollowTarget(nullptr, 2, callback, 0.5f);
    EXPECT_EQ(called, 1) << "a fly-over with nothing to show reports at once";

    controller->gameObject().SetActive(false);
    controller->CameraZoomOnTarget(car);
    controller->FollowTarget(arrow, 2, callback, 0.5f);
    EXPECT_EQ(called, 2);
    controller->gameObject().SetActive(true);

    // A second controller with no cameras assigned. Its calls must do nothing, and must not reach
    // the cameras of the first.
    auto* bare = scene->CreateObject("bare")->AddComponent<CameraController>();
    Frames(1);
    bare->CameraZoomOnTarget(car);
    bare->FollowTarget(arrow, 2, callback, 0.5f);
    bare->TapMapCamera(true);
    bare->SetupMapCameraSize(3);
    EXPECT_EQ(called, 3);
    // Longer than a whole zoom or fly-over, so a show that had started by mistake would have
    // appeared in the input tally.
    Frames(FramesFor(4));
    EXPECT_EQ(input.blocks, 0);
    EXPECT_FALSE(Shown(zoom));
    EXPECT_FALSE(Shown(tutorial));
    EXPECT_EQ(brain->LiveCamera(), game);
}

TEST_F(CameraControllerTest, StoppingTheControllerMidShowReleasesTheInputAndTheView) {
    Build();
    controller->CameraZoomOnTarget(car);
    controller->FollowTarget(arrow, 2, {}, 0.5f);
    // At 1 s the zoom is holding and the fly-over is past its delay, so both cameras are on and
    // both shows hold the input.
    Frames(FramesFor(1));
    ASSERT_TRUE(Blocked());
    controller->gameObject().SetActive(false);
    // Checked without running a frame: deactivating must drop both holds, hide both cameras and
    // restore the zoom size within the call itself.
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(controller->InputHolds(), 0);
    EXPECT_FALSE(Shown(zoom));
    EXPECT_FALSE(Shown(tutorial));
    EXPECT_EQ(zoom->orthographicSize, 6);
    // Past the end of both shows, so a timer or tween left running would show up as another change
    // of the input.
    Frames(FramesFor(4));
    EXPECT_EQ(input.unblocks, 1);

    // The scene ending in the middle of a zoom touches nothing that is gone.
    controller->gameObject().SetActive(true);
    controller->CameraZoomOnTarget(car);
    Frames(2);
    // Replaces the scene 0.25 s into the zoom. The fixture's pointers refer to objects of the old
    // scene, so from here on only the session's flag is read.
    engine.SetActiveScene(std::make_unique<eng::Scene>("next", 2));
    Frames(FramesFor(4));
    EXPECT_FALSE(Blocked());
}

TEST(CameraControllerContent, LoadsItsFourCamerasFromSceneContent) {
    // The scene text names its components by type, so the types have to be registered before it is
    // built.
    eng::RegisterRenderTypes();
    eng::RegisterCameraTypes();
    RegisterPresentationTypes();
    eng::Engine engine;
    eng::Content content;
    const char* rig = R"({"objects": [
      {"name": "Cameras", "children": [
        {"name": "Game", "components": [{"type": "VirtualCamera", "priority": 10}]},
        {"name": "Tutorial", "active": false, "components": [{"type": "VirtualCamera", "priority": 20}]},
        {"name": "Zoom", "active": false, "components": [{"type": "VirtualCamera", "priority": 30}]},
        {"name": "Map", "active": false, "components": [{"type": "VirtualCamera", "priority": 40}]}]},
      {"name": "Controller", "components": [{"type": "CameraController", "gameCamera": "Cameras/Game",
        "tutorialCamera": "Cameras/Tutorial", "zoomCamera": "Cameras/Zoom", "mapCamera": "Cameras/Map"}]}]})";
    // No frame is run afterwards, so the controller's camera paths must already be resolved when
    // the scene has been built and activated, including those to inactive objects.
    engine.SetActiveScene(content.BuildSceneText(rig, "scenes/Rig.json", 1));
    eng::Scene* scene = engine.ActiveScene();
    auto* c = scene->FindByPath("Controller")->GetComponent<CameraController>();
    ASSERT_NE(c, nullptr);
    const char* names[] = {"Game", "Tutorial", "Zoom", "Map"};
    // Same order as names above; the loop pairs the two arrays by index.
    eng::VirtualCamera* fields[] = {c->gameCamera, c->tutorialCamera, c->zoomCamera, c->mapCamera};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fields[i],
                  scene->FindByPath(std::string("Cameras/") + names[i])->GetComponent<eng::VirtualCamera>())
            << names[i];
}

}  // namespace
