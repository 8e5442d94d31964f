/*
 * Gives each test its own engine and scene, holding one object with both the camera and the brain.
 * SetUp fills the raw pointers, so a derived fixture has to call it before using them or AddVcam.
 * Tests then add virtual cameras, change them and step the engine with Frames, and read the result
 * from the real camera.
 */
#pragma once
// A scene with a real camera driven by a brain, and quick ways to add virtual cameras to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace camtest {

class CameraRig : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::Of(engine).Reset();
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        eng::GameObject* o = scene->CreateObject("Main Camera");
        camera = o->AddComponent<eng::Camera>();
        brain = o->AddComponent<eng::CameraBrain>();
    }
    void TearDown() override { eng::Screen::Of(engine).Reset(); }

    eng::VirtualCamera* AddVcam(const std::string& name, int priority, eng::Vec3 position, float size,
                                bool active = true) {
        eng::GameObject* o = scene->CreateObject(name);
        o->transform().SetPosition(position);
        // Deactivated before the component is added, so the virtual camera cannot become live
        // until the test activates its object.
        if (!active) o->SetActive(false);
        auto* v = o->AddComponent<eng::VirtualCamera>();
        v->priority = priority;
        v->orthographicSize = size;
        return v;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    eng::Vec3 CamPos() const { return camera->transform().Position(); }

    // Holds the active scene; the pointers below only borrow from it.
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;
    eng::CameraBrain* brain = nullptr;
};

}  // namespace camtest
