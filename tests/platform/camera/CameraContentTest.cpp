// A camera rig written as scene content: the registered fields load and the rig works as built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

namespace {

// The follow fields refer to the worker by its id, not by its object name. The body offset is 20
// units long at 50 degrees: 20 * sin 50 is 15.3209 up and 20 * cos 50 is 12.8558 back. Zoom starts
// inactive, so its higher priority does not count until the test activates it.
const char* kRig = R"({"name": "Rig", "objects": [
  {"name": "Main Camera", "components": [
    {"type": "Camera"},
    {"type": "CameraBrain", "blendTime": 0.5, "blendEase": "Linear"}]},
  {"name": "Worker", "id": "worker", "position": [4, 0, -2]},
  {"name": "Cameras", "children": [
    {"name": "Game", "components": [{"type": "VirtualCamera", "priority": 10, "follow": "worker",
      "bodyOffset": [0, 15.3209, -12.8558], "orthographicSize": 7.3, "damping": 0.2}]},
    {"name": "Zoom", "active": false, "components": [{"type": "VirtualCamera", "priority": 20,
      "follow": "worker", "bodyOffset": [0, 15.3209, -12.8558], "orthographicSize": 6, "blendInTime": 0}]}]}
]})";

TEST(CameraContent, ARigFromSceneContentFollowsTheWorker) {
    // The content names its components as text, so the types have to be registered before the
    // scene is built.
    eng::RegisterRenderTypes();
    eng::RegisterCameraTypes();
    eng::Engine engine;
    eng::Content content;
    engine.SetActiveScene(content.BuildSceneText(kRig, "scenes/Rig.json", 1));
    eng::Scene* scene = engine.ActiveScene();
    auto* brain = scene->FindByPath("Main Camera")->GetComponent<eng::CameraBrain>();
    auto* game = scene->FindByPath("Cameras/Game")->GetComponent<eng::VirtualCamera>();
    auto* zoom = scene->FindByPath("Cameras/Zoom")->GetComponent<eng::VirtualCamera>();
    auto* camera = scene->FindByPath("Main Camera")->GetComponent<eng::Camera>();
    ASSERT_TRUE(brain && game && zoom && camera);
    EXPECT_EQ(brain->blendEase, eng::Ease::Linear);
    EXPECT_EQ(brain->blendTime, 0.5f);
    EXPECT_EQ(game->follow, scene->FindById("worker"));
    EXPECT_EQ(game->damping, 0.2f);
    EXPECT_EQ(zoom->blendInTime, 0);

    // The first live camera is cut to, and its damping of 0.2 causes no lag on this frame: the
    // view stands at the worker's (4, 0, -2) plus the offset, which is (4, 15.3209, -14.8558).
    engine.Frame(1.0f / 60);
    EXPECT_EQ(brain->LiveCamera(), game);
    eng::Vec3 p = camera->transform().Position();
    EXPECT_NEAR(p.x, 4, 1e-3f);
    EXPECT_NEAR(p.y, 15.3209f, 1e-3f);
    EXPECT_NEAR(p.z, -2 - 12.8558f, 1e-3f);
    // Looking at the worker gives a forward y of -15.3209 / 20, about -0.766, whose negated
    // arcsine is 50 degrees.
    EXPECT_NEAR(-std::asin(camera->transform().Forward().y) * eng::kRad2Deg, 50, 0.01f);
    EXPECT_EQ(camera->size, 7.3f);

    // Zoom's priority of 20 beats 10, and its blend-in time of 0 overrides the brain's 0.5, so a
    // single frame shows its size.
    zoom->gameObject().SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(brain->LiveCamera(), zoom);
    EXPECT_FALSE(brain->IsBlending()) << "the zoom camera asks for a cut";
    EXPECT_EQ(camera->size, 6);
}

TEST(CameraContent, AnUnknownEaseNameIsReportedWithItsField) {
    eng::RegisterRenderTypes();
    eng::RegisterCameraTypes();
    eng::Engine engine;
    eng::Content content;
    const char* bad = R"({"objects": [{"name": "Cam", "components": [
        {"type": "CameraBrain", "blendEase": "Wobbly"}]}]})";
    try {
        content.BuildSceneText(bad, "scenes/Bad.json", 1);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through the test framework.
        FAIL() << "loaded";
    } catch (const eng::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("CameraBrain.blendEase"), std::string::npos) << m;
        EXPECT_NE(m.find("Wobbly"), std::string::npos) << m;
    }
}

}  // namespace
