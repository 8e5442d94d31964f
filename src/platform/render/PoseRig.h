#pragma once
// Poses a character built from primitives: each frame it turns the limb objects named here from the motion
// the animator plays (walk and run strides, work strokes, an idle breath), lifts the arms forward by the
// carrying layer of the rig weights, and blends cross-fades by the animator's pose weight. It runs in
// LateUpdate, after the animator has advanced, so the pose is there headless as well as on screen.
//
// Each limb object's origin is its joint (shoulder, hip): put the shape below it with the MeshRenderer's
// offset. The rig swings the limbs about their own sideways axis from the placement they had when the rig
// first posed them (their rest pose), and puts them back at rest when it is disabled. Limbs must live as
// long as the rig (children of the character). Any limb may be left unset.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BodyPose.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class Animator;
class RigWeights;

class PoseRig : public Component {
  public:
    GameObject* body = nullptr;  // leans into work strokes and bobs
    GameObject* head = nullptr;  // bobs with the body unless it is a child of the body
    GameObject* leftArm = nullptr;
    GameObject* rightArm = nullptr;
    GameObject* leftLeg = nullptr;
    GameObject* rightLeg = nullptr;
    // Null: the first one on this object or below, looked up when the rig first poses. None: the rest pose
    // (no animator) or never carrying (no rig weights).
    Animator* animator = nullptr;
    RigWeights* rigWeights = nullptr;
    std::string carryLayer = "hands";  // the layer whose weight raises both arms
    std::string leftArmLayer;          // per-arm layers; empty: carryLayer
    std::string rightArmLayer;
    // An animator bool that raises both arms to the carrying angle while true (characters without rig
    // weights, who carry with both arms); empty: none. The arms rise and fall over `carryTime`.
    std::string carryParameter;
    float carryTime = 0.15f;
    float hitTime = 0.5f;  // blow of a work stroke whose state has no event; else its earliest event
    PoseSettings settings;

    static void Describe(TypeBuilder<PoseRig>& b);

    PoseRig() = default;
    // A copy keeps the rest values (the template's limbs may be posed when it is copied) and adopts the
    // copy's limbs as they are; lookups start over.
    void CopyRuntimeFrom(const PoseRig& original);

    // The pose applied by the last LateUpdate (or by Apply).
    const BodyPose& CurrentPose() const { return _rt.pose; }
    // Works out the pose from the animator and rig weights now and sets the limbs.
    void Apply();
    // The pose the animator and rig weights ask for now, without touching the limbs.
    BodyPose Evaluate();

    void LateUpdate(float dt) override;
    void OnDisable() override;

  private:
    enum Slot { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kSlots };
    struct Joint {
        GameObject* object = nullptr;    // the object the rest values belong to
        std::weak_ptr<const void> life;  // expires when that object is destroyed
        Vec3 restPosition;
        Quat restRotation;
        bool captured = false;
    };
    // What a state means to the pose, kept per state hash so names and events are read once per change.
    struct Motion {
        const void* controller = nullptr;
        std::int32_t hash = 0;
        bool known = false;
        PoseMotion motion = PoseMotion::Rest;
        float hitTime = 0.5f;
    };
    struct Layer {
        const RigWeights* rig = nullptr;
        int index = -1;
        int layerCount = -1;  // the rig's layer count when `index` was looked up
    };
    struct Runtime {
        Joint joints[kSlots];
        bool adopt = false;
        bool looked = false;
        Animator* foundAnimator = nullptr;
        RigWeights* foundRig = nullptr;
        Motion current, previous;
        Layer left, right;
        std::int32_t carryHash = 0;
        std::string carryHashOf;  // the parameter name `carryHash` was made from
        float carry = 0;          // 0..1, eased toward the parameter
        bool headUnderBody = false;
        BodyPose pose;
    };

    GameObject* SlotObject(int slot) const;
    void SyncJoints();
    void LookUp();
    const Motion& MotionOf(const Animator& animator, std::int32_t hash, std::string_view name, bool current);
    float CarryWeight(const RigWeights& rig, Layer& layer, const std::string& name);
    void Restore();
    void EaseCarry(float dt);
    void SetLimbs(const BodyPose& pose);

    Runtime _rt;
};

}  // namespace eng
