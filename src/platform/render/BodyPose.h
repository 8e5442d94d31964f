#pragma once
// The pose of a primitive character as a handful of joint angles, worked out from the motion its animator
// plays. Plain functions, so the motions can be checked without a scene.
//
// Angles are degrees of swing about the character's sideways axis. For the hanging limbs (arms, legs) a
// positive angle swings the far end forward: an arm held straight ahead is at 90, straight up at 180. The
// body's lean tips its top forward. The bob lifts the body in scene units.
#include <string_view>

namespace eng {

template <class T>
class TypeBuilder;

// Which kind of motion a state shows, read from words in its name.
enum class PoseMotion { Rest, Idle, Walk, Run, Work };

// How far each motion moves the limbs; designer fields of the pose rig.
struct PoseSettings {
    float legSwing = 32;      // walk: hips swing this far each way
    float armSwing = 26;      // walk: arms swing this far each way, against the leg on the same side
    float runScale = 1.4f;    // run: the walk, this much wider
    float stepBob = 0.05f;    // walk: the body rises this much as the legs pass each other
    float breathBob = 0.02f;  // idle: the body rises and settles once per pass
    float breathArm = 4;      // idle: the arms drift forward with the breath
    float workRaised = 155;   // work: arms held high, ready to strike
    float workLow = 25;       // work: arms at the blow
    float workLean = 12;      // work: the body bends forward at the blow
    float carryAngle = 80;    // carrying: arms held out forward under the load

    static void Describe(TypeBuilder<PoseSettings>& b);
};

struct BodyPose {
    float leftArm = 0, rightArm = 0, leftLeg = 0, rightLeg = 0;
    float bodyLean = 0;  // degrees, top forward
    float bodyBob = 0;   // scene units up

    bool operator==(const BodyPose&) const = default;
};

// "Chop", "Hit", "Saw" or "Work" in the name: Work; then "Run": Run; "Walk": Walk; "Idle": Idle; else Rest.
// Letter case is ignored.
PoseMotion ClassifyMotion(std::string_view stateName);

// The pose `phase` (0..1) into one pass of `motion`. Walk and run make one full stride per pass: the left
// leg is furthest forward at 0.25 and furthest back at 0.75. Work brings the arms from high to low at
// `hitTime` (the normalized time of the blow, clamped into the pass) and back up by the end of the pass.
BodyPose MotionPose(PoseMotion motion, float phase, float hitTime, const PoseSettings& settings);

// `from` at t = 0, `to` at t = 1 (a cross-fade shows the previous motion with 1 - weight).
BodyPose BlendPoses(const BodyPose& from, const BodyPose& to, float t);

// Lifts each arm from its animated angle toward the carrying angle by its weight (0..1); at 1 the arm is at
// the carrying angle whatever the motion does.
BodyPose ApplyCarry(BodyPose pose, float leftWeight, float rightWeight, const PoseSettings& settings);

}  // namespace eng
