/*
 * Turns the state an animator is playing into limb angles and writes them onto the character's
 * objects, relative to the rest placement remembered for each one. In LateUpdate the carry value
 * is eased first, then Apply matches the joints to the assigned objects, evaluates a pose and sets
 * the limbs. The joints in _rt link these steps: SyncJoints fills them, SetLimbs and Restore read
 * them, and both skip a joint that is uncaptured or whose object is gone. Disabling the rig writes
 * the rest placement back.
 */
#include "PoseRig.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigWeights.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void PoseRig::Describe(TypeBuilder<PoseRig>& b) {
    b.Field("body", &PoseRig::body)
        .Field("head", &PoseRig::head)
        .Field("leftArm", &PoseRig::leftArm)
        .Field("rightArm", &PoseRig::rightArm)
        .Field("leftLeg", &PoseRig::leftLeg)
        .Field("rightLeg", &PoseRig::rightLeg)
        .Field("animator", &PoseRig::animator)
        .Field("rigWeights", &PoseRig::rigWeights)
        .Field("carryLayer", &PoseRig::carryLayer)
        .Field("leftArmLayer", &PoseRig::leftArmLayer)
        .Field("rightArmLayer", &PoseRig::rightArmLayer)
        .Field("carryParameter", &PoseRig::carryParameter)
        .Field("carryTime", &PoseRig::carryTime)
        .AtLeast(0)
        .Field("hitTime", &PoseRig::hitTime)
        .Field("settings", &PoseRig::settings);
}

// Only the joints' rest values and captured flags cross over. Object and life token are cleared,
// so the next SyncJoints sees every assigned limb as new, and `adopt` tells it to keep the copied
// rest values instead of reading them from limbs that may be in mid-swing.
void PoseRig::CopyRuntimeFrom(const PoseRig& original) {
    for (int i = 0; i < kSlots; ++i) {
        _rt.joints[i] = original._rt.joints[i];
        _rt.joints[i].object = nullptr;
        _rt.joints[i].life.reset();
    }
    _rt.adopt = true;
}

GameObject* PoseRig::SlotObject(int slot) const {
    switch (slot) {
        case kBody:
            return body;
        case kHead:
            return head;
        case kLeftArm:
            return leftArm;
        case kRightArm:
            return rightArm;
        case kLeftLeg:
            return leftLeg;
        case kRightLeg:
            return rightLeg;
        default:
            return nullptr;
    }
}

// Brings the joints in line with the limb fields, which may be reassigned at any time. A joint
// whose object is unchanged keeps its rest values; reading them again would take the posed
// placement for the rest placement.
void PoseRig::SyncJoints() {
    bool changed = false;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* o = SlotObject(i);
        Joint& j = _rt.joints[i];
        if (j.object == o) {
            if (o && j.life.expired()) j.captured = false;  // destroyed: never touched again
            continue;
        }
        changed = true;
        // A limb swapped for another goes back to rest first.
        if (j.object && j.captured && !j.life.expired()) {
            j.object->transform().SetLocalPosition(j.restPosition);
            j.object->transform().SetLocalRotation(j.restRotation);
        }
        // The token is taken together with the pointer, because the pointer alone cannot tell
        // whether the object still exists.
        j.object = o;
        j.life = o ? o->LifeToken() : std::weak_ptr<const void>{};
        if (!o) {
            j.captured = false;
        } else if (!(_rt.adopt && j.captured)) {
            // Reached for a limb new to the rig, and after a copy for a slot that had nothing
            // captured in the original. Its placement at this moment becomes the rest.
            j.restPosition = o->transform().LocalPosition();
            j.restRotation = o->transform().LocalRotation();
            j.captured = true;
        }
    }
    // Adoption covers one sync only; a limb assigned later is captured from its own placement.
    _rt.adopt = false;
    if (changed) _rt.headUnderBody = head && body && head->IsDescendantOf(*body);
}

// Searches the children once, even if nothing is found, so a character without these components
// does not pay for a search every frame. A field that is already set skips its search.
void PoseRig::LookUp() {
    if (_rt.looked) return;
    _rt.looked = true;
    if (!animator) _rt.foundAnimator = gameObject().GetComponentInChildren<Animator>(true);
    if (!rigWeights) _rt.foundRig = gameObject().GetComponentInChildren<RigWeights>(true);
}

const PoseRig::Motion& PoseRig::MotionOf(const Animator& a, std::int32_t hash, std::string_view name,
                                         bool current) {
    const AnimatorController* controller = a.Controller();
    // During a fade the state that was current becomes the previous one: reuse what was read for it.
    for (Motion* m : {&_rt.current, &_rt.previous})
        if (m->known && m->hash == hash && m->controller == controller) return *m;
    // Neither slot holds this state under this controller, so the slot for its role is
    // overwritten.
    Motion& m = current ? _rt.current : _rt.previous;
    m.known = true;
    m.hash = hash;
    m.controller = controller;
    m.motion = ClassifyMotion(name);
    m.hitTime = hitTime;
    // The earliest event wins over the hitTime field, even when it comes later than that. With
    // hitTime 0.5 and events at 0.9 and 0.7, `first` lets 0.9 replace 0.5, then 0.7 replaces 0.9.
    if (const AnimatorState* state = controller ? controller->FindState(hash) : nullptr) {
        bool first = true;
        for (const AnimationEvent& e : state->events)
            if (first || e.time < m.hitTime) {
                m.hitTime = e.time;
                first = false;
            }
    }
    return m;
}

float PoseRig::CarryWeight(const RigWeights& rig, Layer& layer, const std::string& name) {
    // The index found by name is kept until the rig or its number of layers changes, which saves a
    // name lookup per arm and frame.
    if (layer.rig != &rig || layer.layerCount != rig.LayerCount()) {
        layer.rig = &rig;
        layer.layerCount = rig.LayerCount();
        layer.index = rig.LayerIndex(name);
    }
    return rig.Weight(layer.index);
}

// Builds the pose in layers: the current state's motion, blended with the previous state's during
// a fade, then the carry from the rig weights, then the eased carry from the animator parameter.
// Carrying comes after the blend, so a fade does not thin it out. Without an animator the start is
// a default BodyPose.
BodyPose PoseRig::Evaluate() {
    LookUp();
    BodyPose pose;
    if (const Animator* a = animator ? animator : _rt.foundAnimator) {
        AnimatorPose p = a->Pose();
        if (!p.state.empty()) {
            const Motion& cur = MotionOf(*a, p.stateHash, p.state, true);
            pose = MotionPose(cur.motion, p.phase, cur.hitTime, settings);
            if (p.weight < 1 && !p.previousState.empty()) {
                // Copied: reading the previous state may reuse the slot `cur` lives in.
                const Motion prev = MotionOf(*a, p.previousHash, p.previousState, false);
                pose = BlendPoses(MotionPose(prev.motion, p.previousPhase, prev.hitTime, settings), pose,
                                  p.weight);
            }
        }
    }
    if (const RigWeights* r = rigWeights ? rigWeights : _rt.foundRig) {
        float left = CarryWeight(*r, _rt.left, leftArmLayer.empty() ? carryLayer : leftArmLayer);
        float right = CarryWeight(*r, _rt.right, rightArmLayer.empty() ? carryLayer : rightArmLayer);
        pose = ApplyCarry(pose, left, right, settings);
    }
    if (_rt.carry > 0) pose = ApplyCarry(pose, _rt.carry, _rt.carry, settings);
    return pose;
}

// Every value is set from the rest placement, not added to the present one, so calling this
// repeatedly with one pose gives the same result. A forward swing of 30 becomes a turn of -30
// about the limb's own X axis after its rest rotation.
void PoseRig::SetLimbs(const BodyPose& pose) {
    auto live = [this](int slot) -> Joint* {
        Joint& j = _rt.joints[slot];
        return j.object && j.captured && !j.life.expired() ? &j : nullptr;
    };
    // Hanging limbs: a turn about +X carries the lower end backward, so a forward swing is negative.
    const struct {
        int slot;
        float angle;
    } limbs[] = {{kLeftArm, pose.leftArm},
                 {kRightArm, pose.rightArm},
                 {kLeftLeg, pose.leftLeg},
                 {kRightLeg, pose.rightLeg}};
    for (const auto& l : limbs)
        if (Joint* j = live(l.slot))
            j->object->transform().SetLocalRotation(j->restRotation *
                                                    Quat::AngleAxis(-l.angle, Vec3::Right()));
    Vec3 lift{0, pose.bodyBob, 0};
    if (Joint* j = live(kBody)) {
        j->object->transform().SetLocalPosition(j->restPosition + lift);
        // The lean is not negated as the limb angles are: a positive turn about +X carries the
        // upper end forward.
        j->object->transform().SetLocalRotation(j->restRotation *
                                                Quat::AngleAxis(pose.bodyLean, Vec3::Right()));
    }
    // A head below the body in the hierarchy already moves with it; adding the lift here would
    // raise it twice.
    if (Joint* j = live(kHead); j && !_rt.headUnderBody)
        j->object->transform().SetLocalPosition(j->restPosition + lift);
}

void PoseRig::Apply() {
    SyncJoints();
    _rt.pose = Evaluate();
    SetLimbs(_rt.pose);
}

// Joints stay captured, so the same limbs are posed from the same rest values when the rig runs
// again.
void PoseRig::Restore() {
    for (Joint& j : _rt.joints)
        if (j.object && j.captured && !j.life.expired()) {
            j.object->transform().SetLocalPosition(j.restPosition);
            j.object->transform().SetLocalRotation(j.restRotation);
        }
    _rt.pose = {};
}

void PoseRig::EaseCarry(float dt) {
    const Animator* a = animator ? animator : _rt.foundAnimator;
    if (carryParameter.empty() || !a) {
        _rt.carry = 0;
        return;
    }
    if (_rt.carryHashOf != carryParameter) {
        _rt.carryHashOf = carryParameter;
        _rt.carryHash = StableHash(carryParameter);
    }
    float target = a->GetBool(_rt.carryHash) ? 1.0f : 0.0f;
    float step = carryTime > 0 ? dt / carryTime : 1.0f;
    _rt.carry = target > _rt.carry ? std::min(target, _rt.carry + step) : std::max(target, _rt.carry - step);
}

void PoseRig::LateUpdate(float dt) {
    // EaseCarry reads the animator found here. Left to Evaluate, the lookup would come too late
    // for the first frame.
    LookUp();
    EaseCarry(dt);
    Apply();
}

void PoseRig::OnDisable() {
    Restore();
}

}  // namespace eng
