// Virtual cameras that follow a target: the view angle, the centred point, damping and lost targets.
#include <cmath>

#include "CameraRig.h"

namespace {

using camtest::CameraRig;
using eng::Vec3;

class VirtualCameraFollowTest : public CameraRig {
  protected:
    void SetUp() override {
        CameraRig::SetUp();
        worker = scene->CreateObject("worker");
        game = AddVcam("game", 10, {}, 7.3f);
        game->Follow(worker);
        game->bodyOffset = eng::VirtualCamera::OffsetFor(50, 0, 20);
    }
    // Degrees below the horizon the real camera looks.
    float Pitch() const { return -std::asin(camera->transform().Forward().y) * eng::kRad2Deg; }
    eng::GameObject* worker = nullptr;
    eng::VirtualCamera* game = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(VirtualCameraFollowTest, TracksTheTargetEveryFrameLookingDownAtTheSetAngle) {
    Vec3 offset = game->bodyOffset;
    EXPECT_NEAR(offset.Length(), 20, 1e-4f);
    EXPECT_NEAR(offset.y, 20 * std::sin(50 * eng::kDeg2Rad), 1e-4f);
    EXPECT_LT(offset.z, 0);  // behind the worker, looking forward along +z
    EXPECT_NEAR(offset.x, 0, 1e-5f);

    Vec3 walk[] = {{0, 0, 0}, {3, 0, 1}, {-12.5f, 0, 40}, {-12.5f, 0.5f, 41}};
    for (Vec3 p : walk) {
        worker->transform().SetPosition(p);
        Frames(1, 1.0f / 60);
        ExpectNear(CamPos(), p + offset, 1e-4f, "body offset from the worker");
        EXPECT_NEAR(Pitch(), 50, 0.01f);
        EXPECT_NEAR(camera->transform().EulerAngles().y, 0, 0.01f);
        Vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_NEAR(s.x, eng::Screen::Of(engine).Width() / 2.0f, 0.01f) << "worker at the centre of the view";
        EXPECT_NEAR(s.y, eng::Screen::Of(engine).Height() / 2.0f, 0.01f);
        EXPECT_NEAR(s.z, 20, 1e-3f);
    }
    EXPECT_EQ(camera->size, 7.3f);

    // A heading and a look offset: the centred point is above the worker, the view turned.
    game->bodyOffset = eng::VirtualCamera::OffsetFor(50, 45, 20);
    game->lookOffset = {0, 1, 0};
    Frames(1, 1.0f / 60);
    Vec3 centre = worker->transform().Position() + Vec3(0, 1, 0);
    Vec3 s = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(s.x, eng::Screen::Of(engine).Width() / 2.0f, 0.01f);
    EXPECT_NEAR(s.y, eng::Screen::Of(engine).Height() / 2.0f, 0.01f);
    EXPECT_NEAR(camera->transform().EulerAngles().y, 45, 0.01f);
    EXPECT_NEAR(Pitch(), 50, 0.01f);
}

TEST_F(VirtualCameraFollowTest, DampingLagsBehindAMoveAndSettlesWhileEnablingJumpsStraightThere) {
    game->damping = 0.5f;
    Frames(1, 0.1f);
    worker->transform().SetPosition({10, 0, 0});
    Frames(1, 0.1f);
    float expected = 10 * (1 - std::exp(-0.1f / 0.5f));
    EXPECT_NEAR(CamPos().x - game->bodyOffset.x, expected, 1e-4f);
    Frames(60, 0.1f);
    EXPECT_NEAR(CamPos().x, 10, 1e-3f);
    EXPECT_NEAR(Pitch(), 50, 0.01f) << "damping moves the camera, never tilts it";

    // Switched off, the worker walks far away; switched on, the camera is there at once.
    brain->blendTime = 0;
    game->gameObject().SetActive(false);
    worker->transform().SetPosition({-30, 0, 15});
    Frames(3, 0.1f);
    game->gameObject().SetActive(true);
    Frames(1, 0.1f);
    ExpectNear(CamPos(), Vec3(-30, 0, 15) + game->bodyOffset, 1e-4f, "no glide from a stale place");
}

TEST_F(VirtualCameraFollowTest, ALostTargetLeavesTheCameraWhereItWas) {
    worker->transform().SetPosition({2, 0, 2});
    Frames(1, 0.1f);
    Vec3 before = CamPos();
    worker->Destroy();
    Frames(1, 0.1f);
    Frames(2, 0.1f);
    EXPECT_EQ(game->FollowTarget(), nullptr);
    EXPECT_EQ(CamPos(), before);

    // A target written straight into the field (as content and copies do) is followed too.
    eng::GameObject* car = scene->CreateObject("car");
    car->transform().SetPosition({5, 0, 5});
    game->follow = car;
    Frames(1, 0.1f);
    ExpectNear(CamPos(), Vec3(5, 0, 5) + game->bodyOffset, 1e-4f, "new target");
    car->Destroy();
    Frames(2, 0.1f);
    ExpectNear(CamPos(), Vec3(5, 0, 5) + game->bodyOffset, 1e-4f, "kept after the loss");
}

}  // namespace
