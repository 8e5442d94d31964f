/*
 * Builds the demo yard out of primitive shapes and moves its worker. Grouped shapes hang from an
 * empty parent object, so their positions are local to it. On each update the walker turns and
 * moves by the stick, and its late update puts the camera back at a fixed offset. That offset is
 * measured while building, after both the worker and the camera have been placed.
 */
#include "DemoScene.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace demo {
using namespace eng;

namespace {
constexpr Color kGrass{0.47f, 0.69f, 0.33f, 1};
constexpr Color kSand{0.89f, 0.78f, 0.55f, 1};
constexpr Color kWood{0.62f, 0.42f, 0.24f, 1};
constexpr Color kDarkWood{0.45f, 0.29f, 0.16f, 1};
constexpr Color kLog{0.55f, 0.34f, 0.18f, 1};
constexpr Color kBoard{0.87f, 0.72f, 0.48f, 1};
constexpr Color kStripped{0.93f, 0.86f, 0.68f, 1};
constexpr Color kPad{0.86f, 0.26f, 0.22f, 1};
constexpr Color kCoin{0.98f, 0.80f, 0.20f, 1};
constexpr Color kPaper{0.97f, 0.97f, 0.95f, 1};
constexpr Color kTrash{0.55f, 0.55f, 0.56f, 1};
constexpr Color kLeaves{0.30f, 0.56f, 0.27f, 1};
constexpr Color kShirt{0.25f, 0.47f, 0.82f, 1};
constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1};

// With a null parent the position is a world position. The size goes to the renderer and not to
// the transform, so it does not scale child objects.
MeshRenderer* Shape(Scene& s, GameObject* parent, const char* name, MeshKind kind, Color color, Vec3 position,
                    Vec3 size, Vec3 euler = {}) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = kind;
    r->color = color;
    r->size = size;
    return r;
}
}  // namespace

void DemoWalker::Update(float dt) {
    if (!joystick) return;
    Vec2 a = joystick->Axes();
    // With the stick at rest the heading would come out as 0 and turn the worker; returning here
    // keeps the way he last faced.
    if (a.x * a.x + a.y * a.y < 1e-10f) return;
    // The heading is measured from +z towards +x: stick up (0, 1) gives 0 degrees, stick right (1,
    // 0) gives 90.
    float heading = std::atan2(a.x, a.y) * kRad2Deg;
    transform().SetEulerAngles({0, heading, 0});
    // Forward is read after the turn, so the step goes the new way. Half a push at speed 5 for
    // 0.02 seconds moves him 0.05.
    transform().SetPosition(transform().Position() + transform().Forward() * (a.Length() * speed * dt));
}

void DemoWalker::LateUpdate(float) {
    // Only the position is set, so the view keeps its angle however the worker turns.
    if (camera) camera->transform().SetPosition(transform().Position() + cameraOffset);
}

void PlaceCamera(Transform& camera, Vec3 target, float pitch, float distance) {
    camera.SetEulerAngles({pitch, 0, 0});
    // Needs the angles set above, as Forward depends on them. For a target at the origin, pitch 50
    // and distance 20 put the camera at about (0, 15.3, -12.9).
    camera.SetPosition(target - camera.Forward() * distance);
}

std::unique_ptr<Scene> BuildDemoScene(DemoObjects* out) {
    auto scene = std::make_unique<Scene>("demo", 1);
    Scene& s = *scene;
    DemoObjects objects;

    GameObject* lightObject = s.CreateObject("Light");
    lightObject->transform().SetEulerAngles({55, -35, 0});
    lightObject->AddComponent<Light>();

    auto* floor = Shape(s, nullptr, "Ground", MeshKind::Plane, kGrass, {0, 0, 2}, {24, 1, 30});
    floor->castShadow = false;
    objects.floor = floor;
    // The box is 0.1 high and centred at -0.04, so its top lies at 0.01, just clear of the ground
    // plane at 0; level surfaces would flicker.
    auto* path = Shape(s, nullptr, "Path", MeshKind::Box, kSand, {0, -0.04f, 2}, {2.4f, 0.1f, 30});
    path->castShadow = false;

    // The saw: a table with a blade and a pile of boards beside it.
    GameObject* saw = s.CreateObject("Saw");
    saw->transform().SetPosition({-2.6f, 0, 3.5f});
    Shape(s, saw, "Table", MeshKind::Box, kWood, {0, 0.45f, 0}, {2.2f, 0.9f, 1.2f});
    // The cylinder is a thin disc lying flat; the quarter turn about x stands it on edge.
    Shape(s, saw, "Blade", MeshKind::Cylinder, {0.78f, 0.8f, 0.84f, 1}, {0, 1.0f, 0}, {0.9f, 0.06f, 0.9f},
          {90, 0, 0});
    // Boards 0.12 thick are stacked 0.14 apart, leaving a gap of 0.02 between them.
    for (int i = 0; i < 3; ++i)
        Shape(s, saw, "Board", MeshKind::Box, kBoard, {1.7f, 0.08f + 0.14f * static_cast<float>(i), 0},
              {0.5f, 0.12f, 1.1f});

    // The log pile.
    GameObject* pile = s.CreateObject("LogPile");
    pile->transform().SetPosition({2.6f, 0, 4.0f});
    for (int i = 0; i < 4; ++i) {
        float row = static_cast<float>(i % 2), layer = static_cast<float>(i / 2);
        auto* log = Shape(s, pile, "Log", MeshKind::Cylinder, i == 3 ? kStripped : kLog,
                          {row * 0.5f - 0.25f + layer * 0.25f, 0.22f + layer * 0.4f, 0}, {0.42f, 1.5f, 0.42f},
                          {0, 0, 90});
        if (i == 2) {
            log->highlight = true;
            objects.highlightedLog = log;
        }
    }

    // A register shelf with paper and a money pile.
    GameObject* shelf = s.CreateObject("Shelf");
    shelf->transform().SetPosition({2.8f, 0, -1.0f});
    Shape(s, shelf, "Counter", MeshKind::Box, kDarkWood, {0, 0.4f, 0}, {1.6f, 0.8f, 1.0f});
    Shape(s, shelf, "Paper", MeshKind::Box, kPaper, {-0.3f, 0.85f, 0}, {0.6f, 0.08f, 0.8f});
    Shape(s, shelf, "Trash", MeshKind::Box, kTrash, {0.45f, 0.95f, 0}, {0.3f, 0.3f, 0.3f}, {20, 35, 10});
    // At -1.4 the coins stand beside the counter, which reaches only 0.8 from the shelf's middle,
    // so the pile starts at ground level and not on the counter top.
    for (int i = 0; i < 5; ++i)
        Shape(s, shelf, "Coin", MeshKind::Cylinder, kCoin,
              {-1.4f, 0.04f + 0.08f * static_cast<float>(i), 0.2f}, {0.45f, 0.07f, 0.45f});

    // A price pad waiting to be paid.
    auto* pad =
        Shape(s, nullptr, "PricePad", MeshKind::Box, kPad, {-2.6f, 0.03f, -1.2f}, {1.8f, 0.06f, 1.8f});
    // The pad spans heights 0 to 0.06, so it lies flat on the ground.
    pad->castShadow = false;
    objects.pricePad = pad;

    // Trees around the yard.
    const Vec3 trees[] = {{-5, 0, 8}, {5.2f, 0, 9}, {-5.5f, 0, -3}, {5.5f, 0, 2.5f}, {-4.5f, 0, 12}};
    for (Vec3 p : trees) {
        GameObject* tree = s.CreateObject("Tree");
        tree->transform().SetPosition(p);
        Shape(s, tree, "Trunk", MeshKind::Cylinder, kDarkWood, {0, 0.5f, 0}, {0.35f, 1.0f, 0.35f});
        Shape(s, tree, "Crown", MeshKind::Cone, kLeaves, {0, 1.9f, 0}, {1.6f, 2.2f, 1.6f});
    }
    Shape(s, nullptr, "Bush", MeshKind::Sphere, kLeaves, {-4.2f, 0.45f, 4.5f}, {1.1f, 0.9f, 1.1f});

    // The worker: a capsule body with a head, steered by the stick.
    GameObject* worker = s.CreateObject("Worker");
    // The root stands at ground level and carries the body, head and logs, so the walker need only
    // move and turn this one object; the logs at local z -0.5 stay behind his back.
    worker->transform().SetPosition({0, 0, 0.5f});
    Shape(s, worker, "Body", MeshKind::Capsule, kShirt, {0, 0.75f, 0}, {0.7f, 0.55f, 0.7f});
    Shape(s, worker, "Head", MeshKind::Sphere, kSkin, {0, 1.65f, 0}, {0.5f, 0.5f, 0.5f});
    Shape(s, worker, "Cap", MeshKind::Cone, kPad, {0, 1.98f, 0.05f}, {0.45f, 0.25f, 0.45f});
    // A small stack of logs on his back.
    for (int i = 0; i < 2; ++i)
        Shape(s, worker, "Carried", MeshKind::Cylinder, kLog, {0, 0.8f + 0.3f * static_cast<float>(i), -0.5f},
              {0.26f, 0.8f, 0.26f}, {0, 0, 90});

    GameObject* stickObject = s.CreateObject("Joystick");
    objects.joystick = stickObject->AddComponent<Joystick>();

    GameObject* cameraObject = s.CreateObject("Main Camera");
    objects.camera = cameraObject->AddComponent<Camera>();
    objects.camera->size = 7.3f;
    objects.camera->clearColor = {0.62f, 0.80f, 0.90f, 1};
    // Aims 1.5 beyond the worker, which places him a little below the middle of the screen.
    PlaceCamera(cameraObject->transform(), worker->transform().Position() + Vec3{0, 0, 1.5f});

    auto* walker = worker->AddComponent<DemoWalker>();
    walker->joystick = objects.joystick;
    walker->camera = objects.camera;
    // Must follow PlaceCamera. With the default pitch and distance it comes to about (0, 15.3,
    // -11.4).
    walker->cameraOffset = cameraObject->transform().Position() - worker->transform().Position();
    objects.worker = worker;

    // The pointers handed out belong to the scene's objects and hold only while the scene lives; a
    // caller that needs none may pass null.
    if (out) *out = objects;
    return scene;
}

}  // namespace demo
