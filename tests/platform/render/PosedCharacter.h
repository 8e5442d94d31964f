#pragma once
// A character of primitives for the pose tests: capsule body, sphere head, box arms and cylinder legs on
// joint objects, an animator with idle, walk, run and chop states (the chop's blow is an event at 0.4),
// rig weights with a "hands" layer, and a pose rig that finds both by itself. The root stands at `position`
// on the ground, turned `yaw` degrees from facing +Z.
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigWeights.h"
#include "platform/core/Scene.h"
#include "platform/render/PoseRig.h"

namespace pose_test {

struct PosedCharacter {
    static constexpr float kArmLength = 0.6f;
    static constexpr float kLegLength = 0.6f;
    static constexpr float kChopBlow = 0.4f;

    std::unique_ptr<eng::AnimatorController> controller;
    eng::GameObject* root = nullptr;
    eng::GameObject *body = nullptr, *head = nullptr, *leftArm = nullptr, *rightArm = nullptr,
                    *leftLeg = nullptr, *rightLeg = nullptr;
    eng::Animator* animator = nullptr;
    eng::RigWeights* rig = nullptr;
    eng::PoseRig* pose = nullptr;

    // World position of the far end of a limb (hand, foot).
    static eng::Vec3 Tip(const eng::GameObject& limb, float length);
};

PosedCharacter BuildPosedCharacter(eng::Scene& scene, eng::Vec3 position = {}, float yaw = 0);

}  // namespace pose_test
