#pragma once
// A small mill yard for looking at the renderer and trying the stick: grass, a sand path, a few machines and
// goods in the game's palette, a price pad, trees, a light, a camera looking down at 50 degrees that follows
// a capsule worker steered by the joystick.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace demo {

// Walks its object along the stick's axes and keeps the camera on it.
class DemoWalker : public eng::Component {
  public:
    eng::Joystick* joystick = nullptr;
    eng::Camera* camera = nullptr;
    float speed = 5;
    eng::Vec3 cameraOffset;  // camera position minus the walker's

    void Update(float dt) override;
    void LateUpdate(float dt) override;
};

struct DemoObjects {
    eng::GameObject* worker = nullptr;
    eng::Joystick* joystick = nullptr;
    eng::Camera* camera = nullptr;
    eng::MeshRenderer* floor = nullptr;
    eng::MeshRenderer* pricePad = nullptr;
    eng::MeshRenderer* highlightedLog = nullptr;
};

// The camera that the demo uses: looking down at `pitch` degrees at `target` from `distance` away.
void PlaceCamera(eng::Transform& camera, eng::Vec3 target, float pitch = 50, float distance = 20);

std::unique_ptr<eng::Scene> BuildDemoScene(DemoObjects* out = nullptr);

}  // namespace demo
