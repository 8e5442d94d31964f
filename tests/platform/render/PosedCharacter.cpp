/*
 * Assembles the test character: a controller with four states, a root, six mesh parts under it,
 * and then the animator, rig weights and pose rig on the root. Each part is an object placed at
 * its joint with the mesh shifted away from it, so rotating the object swings the limb. The scene
 * creates the objects, but the returned struct owns the controller that the animator points to, so
 * it must be kept while the animator is in use.
 */
#include "PosedCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

using namespace eng;

namespace pose_test {
namespace {

constexpr Color kShirt{0.2f, 0.35f, 0.85f, 1};
constexpr Color kSleeve{0.95f, 0.5f, 0.05f, 1};
constexpr Color kSkin{0.95f, 0.78f, 0.62f, 1};
constexpr Color kTrousers{0.25f, 0.2f, 0.15f, 1};

// The position is the joint's, in the parent's space, while the offset moves only the mesh
// relative to that joint.
GameObject* Part(Scene& s, GameObject* parent, const char* name, Vec3 at, MeshKind kind, Color color,
                 Vec3 size, Vec3 offset = {}) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = kind;
    r->color = color;
    r->size = size;
    r->offset = offset;
    return o;
}

AnimatorState State(const char* name, float length, std::vector<AnimationEvent> events = {}) {
    AnimatorState st;
    st.name = name;
    st.length = length;
    st.events = std::move(events);
    return st;
}

}  // namespace

Vec3 PosedCharacter::Tip(const GameObject& limb, float length) {
    // Limbs extend along their own -Y, so the result follows whatever rotation the rig has given
    // them.
    return limb.transform().TransformPoint({0, -length, 0});
}

PosedCharacter BuildPosedCharacter(Scene& s, Vec3 position, float yaw) {
    PosedCharacter c;
    c.controller = std::make_unique<AnimatorController>();
    // The chop lasts 1, so its event time of 0.4 is the same number in seconds and as a phase.
    c.controller->states = {State("Idle", 2), State("Walk", 0.8f), State("Run", 0.6f),
                            State("TreeChop", 1, {{PosedCharacter::kChopBlow, "Punch"}})};
    c.controller->defaultState = "Idle";

    c.root = s.CreateObject("Character");
    c.root->transform().SetPosition(position);
    c.root->transform().SetEulerAngles({0, yaw, 0});
    c.body = Part(s, c.root, "Body", {0, 1.0f, 0}, MeshKind::Capsule, kShirt, {0.55f, 0.4f, 0.4f});
    c.head = Part(s, c.root, "Head", {0, 1.68f, 0}, MeshKind::Sphere, kSkin, {0.42f, 0.42f, 0.42f});
    const float arm = PosedCharacter::kArmLength, leg = PosedCharacter::kLegLength;
    // Shifting the mesh down by half its length puts its top at the shoulder and its end 0.6
    // below.
    c.leftArm = Part(s, c.root, "LeftArm", {-0.38f, 1.34f, 0}, MeshKind::Box, kSleeve, {0.16f, arm, 0.16f},
                     {0, -arm / 2, 0});
    c.rightArm = Part(s, c.root, "RightArm", {0.38f, 1.34f, 0}, MeshKind::Box, kSleeve, {0.16f, arm, 0.16f},
                      {0, -arm / 2, 0});
    // From a hip at 0.62, a 0.6 leg ends 0.02 above the ground.
    c.leftLeg = Part(s, c.root, "LeftLeg", {-0.14f, 0.62f, 0}, MeshKind::Cylinder, kTrousers,
                     {0.18f, leg, 0.18f}, {0, -leg / 2, 0});
    c.rightLeg = Part(s, c.root, "RightLeg", {0.14f, 0.62f, 0}, MeshKind::Cylinder, kTrousers,
                      {0.18f, leg, 0.18f}, {0, -leg / 2, 0});

    c.animator = c.root->AddComponent<Animator>();
    c.animator->SetController(c.controller.get());
    c.rig = c.root->AddComponent<RigWeights>();
    c.rig->AddLayer("hands");
    c.pose = c.root->AddComponent<PoseRig>();
    c.pose->body = c.body;
    c.pose->head = c.head;
    c.pose->leftArm = c.leftArm;
    c.pose->rightArm = c.rightArm;
    c.pose->leftLeg = c.leftLeg;
    c.pose->rightLeg = c.rightLeg;
    return c;
}

}  // namespace pose_test
