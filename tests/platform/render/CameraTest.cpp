/*
 * Checks how the camera maps points between world, screen and clip space, and how the main camera
 * is picked. Each test starts with a screen of 540 by 960 and one orthographic camera that is both
 * tilted and turned. Screen points count pixels from the top left, y growing downward, while z
 * holds the distance along the camera's forward axis. The expected numbers follow from that
 * screen, the lens size of 7.3 and the pose set up here.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Of(engine).SetSize(540, 960);
        engine.SetActiveScene(std::make_unique<Scene>("camera", 1));
        GameObject* o = engine.ActiveScene()->CreateObject("Camera");
        o->transform().SetPosition({3, 12, -9});
        o->transform().SetEulerAngles({50, 20, 0});
        camera = o->AddComponent<Camera>();
        camera->size = 7.3f;
    }
    void TearDown() override { Screen::Of(engine).Reset(); }

    // The new camera counts as enabled at once, which makes it the latest among cameras of equal
    // priority; the main camera test relies on that.
    Camera* AddCamera(int priority) {
        auto* c = engine.ActiveScene()->CreateObject("Other")->AddComponent<Camera>();
        c->priority = priority;
        return c;
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
    Vec3 ahead = camera->transform().Position() + camera->transform().Forward() * 14;
    Vec3 s = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 270, 1e-3f);
    EXPECT_NEAR(s.y, 480, 1e-3f);
    EXPECT_NEAR(s.z, 14, 1e-4f);
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraAndTheLensSize) {
    const Transform& t = camera->transform();
    Vec3 centre = t.Position() + t.Forward() * 5;
    // The size is half the visible height; the width follows the screen's aspect.
    Vec3 top = camera->WorldToScreenPoint(centre + t.Up() * 7.3f);
    EXPECT_NEAR(top.x, 270, 1e-3f);
    EXPECT_NEAR(top.y, 0, 1e-3f);
    // Half the visible width is 7.3 * 540 / 960, about 4.106, so a step that far to the right ends
    // on the screen's right edge.
    Vec3 right = camera->WorldToScreenPoint(centre + t.Right() * (7.3f * 540 / 960));
    EXPECT_NEAR(right.x, 540, 1e-3f);
    EXPECT_NEAR(right.y, 480, 1e-3f);
    // Orthographic: distance does not move a point on screen.
    Vec3 far = camera->WorldToScreenPoint(centre + t.Up() * 7.3f + t.Forward() * 40);
    EXPECT_NEAR(far.y, 0, 1e-3f);
    EXPECT_NEAR(far.z, 45, 1e-3f);
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
    const Vec2 points[] = {{0, 0}, {540, 960}, {270, 480}, {13.5f, 700.25f}, {500, 20}};
    for (Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        ScreenRay ray = camera->ScreenPointToRay(p);
        // Without perspective the rays are parallel: each pixel moves the ray's origin, never its
        // direction.
        EXPECT_NEAR(Dot(ray.direction, camera->transform().Forward()), 1, 1e-5f);
        for (float d : {0.0f, 3.0f, 25.0f}) {
            Vec3 s = camera->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(s.x, p.x, 2e-3f);
            EXPECT_NEAR(s.y, p.y, 2e-3f);
            // The ray starts on the near plane, so a point d along it lies nearClip + d from the
            // camera.
            EXPECT_NEAR(s.z, camera->nearClip + d, 1e-3f);
        }
        Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 8});
        Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, p.x, 2e-3f);
        EXPECT_NEAR(back.y, p.y, 2e-3f);
    }
}

TEST_F(CameraTest, RayFromTheCentreMeetsTheGroundStraightAhead) {
    Vec3 hit;
    // From a height of 12, looking down at 50 degrees, the ray travels about 12 / sin 50 = 15.7 to
    // the ground.
    ASSERT_TRUE(camera->ScreenPointToRay({270, 480}).IntersectHorizontal(0, hit));
    EXPECT_NEAR(hit.y, 0, 1e-4f);
    Vec3 s = camera->WorldToScreenPoint(hit);
    EXPECT_NEAR(s.x, 270, 1e-3f);
    EXPECT_NEAR(s.y, 480, 1e-3f);
    // A camera looking along the ground never meets it.
    camera->transform().SetEulerAngles({0, 0, 0});
    EXPECT_FALSE(camera->ScreenPointToRay({270, 480}).IntersectHorizontal(0, hit));
}

TEST_F(CameraTest, ClipSpaceOfTheMatricesAgreesWithTheScreenMapping) {
    // The renderer draws through the matrices, the interface places panels through WorldToScreenPoint: both
    // must put a point on the same pixel.
    camera->nearClip = 0.5f;
    camera->farClip = 60;
    Mat4 vp = camera->ProjectionMatrix(Screen::Of(engine).Aspect()) * camera->ViewMatrix();
    const Vec3 points[] = {{0, 0, 0}, {2, 1, 5}, {-4, 0.5f, 12}, {6, 3, -2}};
    for (Vec3 w : points) {
        Vec3 ndc = vp.MultiplyPoint(w);
        Vec3 s = camera->WorldToScreenPoint(w);
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 540, s.x, 1e-2f);
        // Clip space has y pointing up and the screen has it pointing down, hence the minus: 1
        // gives pixel 0 and -1 gives 960.
        EXPECT_NEAR((0.5f - ndc.y * 0.5f) * 960, s.y, 1e-2f);
        // Depth is linear from -1 at the near plane to 1 at the far one; a distance of 30.25,
        // midway between 0.5 and 60, gives 0.
        EXPECT_NEAR(ndc.z, 2 * (s.z - 0.5f) / (60 - 0.5f) - 1, 1e-4f);
    }
}

TEST_F(CameraTest, MainCameraIsTheHighestPriorityEnabledOne) {
    EXPECT_EQ(Camera::Main(engine), camera);
    Camera* high = AddCamera(10);
    Camera* low = AddCamera(-5);
    EXPECT_EQ(Camera::Main(engine), high);
    high->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), camera);
    Camera* equal = AddCamera(0);
    EXPECT_EQ(Camera::Main(engine), equal) << "among equals the one enabled last";
    // Switching the camera off and on makes it the latest enabled again, so it wins the tie back.
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(engine), camera);
    high->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(engine), high);
    for (Camera* c : {camera, high, low, equal}) c->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, HeadlessScreenDefaultsToPortrait) {
    Screen::Of(engine).Reset();
    EXPECT_EQ(Screen::Of(engine).Width(), 540);
    EXPECT_EQ(Screen::Of(engine).Height(), 960);
    // Sizes below one are raised to one, which keeps the aspect from dividing by zero.
    Screen::Of(engine).SetSize(0, -3);
    EXPECT_EQ(Screen::Of(engine).Width(), 1);
    EXPECT_EQ(Screen::Of(engine).Height(), 1);
}

}  // namespace
