// Which virtual camera drives the view, and how the view blends from one to the next.
#include "CameraRig.h"
#include "platform/tween/Ease.h"

namespace {

using camtest::CameraRig;
using eng::Vec3;

class CameraBrainTest : public CameraRig {};

// The steps build on each other: each change applies to the state the earlier ones left, so their
// order matters. When B is destroyed at the end, A is still inactive and C has been enabled since
// the third step, so C takes over.
TEST_F(CameraBrainTest, HighestPriorityDrivesTheViewAndTiesGoToTheLastEnabled) {
    brain->blendTime = 0;  // cuts, so the camera shows exactly the live view
    auto* a = AddVcam("A", 10, {1, 0, 0}, 5);
    auto* b = AddVcam("B", 20, {2, 0, 0}, 4);
    auto* c = AddVcam("C", 20, {3, 0, 0}, 3);

    struct Step {
        const char* what;
        std::function<void()> change;
        eng::VirtualCamera* live;
    };
    // The expected cameras are stored as pointers when the list is built, while the changes run
    // only in the loop below, one step at a time.
    std::vector<Step> steps = {
        {"tie: the later of B and C", [] {}, c},
        {"C disabled: B", [&] { c->SetEnabled(false); }, b},
        {"C enabled again: newest of the tie", [&] { c->SetEnabled(true); }, c},
        {"B's object re-activated: now B is newest",
         [&] {
             b->gameObject().SetActive(false);
             b->gameObject().SetActive(true);
         },
         b},
        {"A raised above both", [&] { a->priority = 30; }, a},
        {"A's object deactivated", [&] { a->gameObject().SetActive(false); }, b},
        {"B destroyed", [&] { b->gameObject().Destroy(); }, c},
    };
    for (auto& s : steps) {
        s.change();
        Frames(2, 0.1f);  // a destroy lands at the end of the first frame
        EXPECT_EQ(brain->LiveCamera(), s.live) << s.what;
        EXPECT_EQ(CamPos(), s.live->transform().Position()) << s.what;
        EXPECT_EQ(camera->size, s.live->orthographicSize) << s.what;
    }
}

TEST_F(CameraBrainTest, NothingLiveLeavesTheCameraWhereItIs) {
    camera->transform().SetPosition({7, 8, 9});
    camera->size = 6;
    // No virtual camera exists yet, so these frames must leave both the position and the size as
    // the test set them.
    Frames(3, 0.1f);
    EXPECT_EQ(CamPos(), Vec3(7, 8, 9));
    EXPECT_EQ(camera->size, 6);
    EXPECT_EQ(brain->LiveCamera(), nullptr);

    auto* a = AddVcam("A", 10, {1, 2, 3}, 4);
    Frames(1, 0.1f);  // the first live camera is a cut, not a blend from wherever the camera stood
    EXPECT_EQ(CamPos(), Vec3(1, 2, 3));
    EXPECT_FALSE(brain->IsBlending());
    // With its only virtual camera inactive, the view holds the last pose it showed, (1, 2, 3) and
    // size 4, and does not return to the (7, 8, 9) it had at the start.
    a->gameObject().SetActive(false);
    Frames(2, 0.1f);
    EXPECT_EQ(CamPos(), Vec3(1, 2, 3));
    EXPECT_EQ(camera->size, 4);
}

TEST_F(CameraBrainTest, BlendsPositionRotationAndSizeAlongTheEaseAndLandsExactly) {
    brain->blendTime = 1;
    brain->blendEase = eng::Ease::InOutSine;
    auto* a = AddVcam("A", 10, {0, 0, 0}, 6);
    // B starts inactive so that A becomes live first; otherwise B would win at once by priority
    // and be cut to, with nothing to blend from.
    auto* b = AddVcam("B", 20, {8, 4, 0}, 2, false);
    b->transform().SetEulerAngles({0, 90, 0});
    Frames(1, 0.25f);
    EXPECT_EQ(CamPos(), Vec3(0, 0, 0));

    b->gameObject().SetActive(true);
    Frames(1, 0.25f);  // the switch: the view still shows A
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(CamPos(), Vec3(0, 0, 0));
    // The switch frame added no progress, so frame i stands at i quarters of the one-second blend.
    // At i = 2 the ease gives 0.5, which puts the view at x 4, y 2, size 4 and a turn of 45
    // degrees.
    for (int i = 1; i <= 3; ++i) {
        Frames(1, 0.25f);
        float w = eng::Evaluate(eng::Ease::InOutSine, 0.25f * static_cast<float>(i));
        EXPECT_NEAR(CamPos().x, 8 * w, 1e-4f) << i;
        EXPECT_NEAR(CamPos().y, 4 * w, 1e-4f) << i;
        EXPECT_NEAR(camera->size, 6 + (2 - 6) * w, 1e-4f) << i;
        EXPECT_NEAR(eng::Angle(camera->transform().Rotation(), eng::Quat::Identity()), 90 * w, 0.05f) << i;
    }
    // The fourth quarter completes the second. The comparisons are exact here, so the finished
    // blend must show B's own values and not an interpolation that only comes close.
    Frames(1, 0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), b->transform().Position());
    EXPECT_EQ(camera->size, 2);

    // Back to A with A's own blend-in time.
    a->blendInTime = 0.5f;
    // A's 0.5 seconds take the place of the brain's one second: one frame switches, the next
    // reaches half way and the third ends the blend. With the brain's time it would still be
    // running there.
    b->gameObject().SetActive(false);
    Frames(1, 0.25f);
    EXPECT_EQ(brain->LiveCamera(), a);
    Frames(1, 0.25f);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1, 0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), Vec3(0, 0, 0));
    EXPECT_EQ(camera->size, 6);
}

TEST_F(CameraBrainTest, AnInterruptedBlendGoesOnFromTheShownPoseWithoutAJump) {
    brain->blendTime = 1;
    brain->blendEase = eng::Ease::Linear;
    AddVcam("A", 10, {0, 0, 0}, 5);
    auto* b = AddVcam("B", 20, {10, 0, 0}, 5, false);
    auto* c = AddVcam("C", 30, {10, 0, 10}, 5, false);
    Frames(1, 0.25f);
    b->gameObject().SetActive(true);
    // The first of the three frames only switches; the other two add 0.5 seconds, so a linear
    // blend from 0 to 10 shows x = 5.
    Frames(3, 0.25f);  // switch, then half way
    ASSERT_NEAR(CamPos().x, 5, 1e-4f);

    c->gameObject().SetActive(true);
    // C wins in the middle of the blend. Its switch frame must still show (5, 0, 0), which becomes
    // the start of the new blend.
    Frames(1, 0.25f);
    EXPECT_NEAR(CamPos().x, 5, 1e-4f);
    EXPECT_NEAR(CamPos().z, 0, 1e-4f);
    // Half way from (5, 0, 0) to C's (10, 0, 10) is (7.5, 0, 5).
    Frames(2, 0.25f);
    EXPECT_NEAR(CamPos().x, 7.5f, 1e-4f);
    EXPECT_NEAR(CamPos().z, 5, 1e-4f);

    // C leaves mid-blend: the view turns back to B from where it is, not from C.
    c->gameObject().SetActive(false);
    Frames(1, 0.25f);
    EXPECT_NEAR(CamPos().x, 7.5f, 1e-4f);
    EXPECT_NEAR(CamPos().z, 5, 1e-4f);
    // Four quarters fill the whole blend time again, counted from the turn back to B and not from
    // the earlier blends.
    Frames(4, 0.25f);
    EXPECT_EQ(CamPos(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, BlendsFromACameraThatKeepsFollowingItsTarget) {
    brain->blendTime = 1;
    brain->blendEase = eng::Ease::Linear;
    eng::GameObject* worker = scene->CreateObject("worker");
    auto* game = AddVcam("game", 10, {}, 5);
    game->Follow(worker);
    game->bodyOffset = {0, 10, 0};
    game->aimAtTarget = false;
    auto* zoom = AddVcam("zoom", 20, {0, 10, 20}, 3, false);
    Frames(1, 0.25f);
    zoom->gameObject().SetActive(true);
    Frames(1, 0.25f);
    // The worker walks on during the blend; the blend starts from where the game camera is now.
    worker->transform().SetPosition({-4, 0, 0});
    // Half way between the game camera's present place, (-4, 10, 0), and zoom at (0, 10, 20) is
    // (-2, 10, 10). A start pose frozen at the switch would give x = 0 instead.
    Frames(2, 0.25f);
    EXPECT_NEAR(CamPos().x, -4 * 0.5f, 1e-4f);
    EXPECT_NEAR(CamPos().z, 10, 1e-4f);
}

TEST_F(CameraBrainTest, RealTimeBlendsFinishWhileTheGameIsPaused) {
    brain->blendTime = 1;
    AddVcam("A", 10, {0, 0, 0}, 5);
    auto* b = AddVcam("B", 20, {10, 0, 0}, 5, false);
    Frames(1, 0.25f);
    engine.time().timeScale = 0;
    b->gameObject().SetActive(true);
    // Eight frames of 0.25 seconds are twice the blend time, yet at a time scale of 0 the blend
    // makes no progress.
    Frames(8, 0.25f);
    EXPECT_TRUE(brain->IsBlending()) << "scaled time stands still";
    // The flag takes effect on the blend already under way: the switch frame has passed, so four
    // unscaled quarters are enough to finish it.
    brain->ignoreTimeScale = true;
    Frames(4, 0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), Vec3(10, 0, 0));
}

}  // namespace
