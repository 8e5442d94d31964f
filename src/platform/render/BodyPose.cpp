/*
 * Works out limb angles, lean and bob from a phase and the settings, keeping no state between
 * calls. A state's name gives the motion, MotionPose picks that motion's formula, BlendPoses mixes
 * two finished poses, and ApplyCarry pulls the arms of a pose toward the carrying angle.
 */
#include "BodyPose.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` is lower case.
bool Contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && Lower(text[i + k]) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

float Wave(float phase) {
    return std::sin(2 * kPi * phase);
}

// With the default settings and scale 1, phase 0.25 puts the left leg at 32, the right at -32, the
// left arm at -26 and the right at 26, with no bob.
BodyPose Stride(float phase, float scale, const PoseSettings& s) {
    float w = Wave(phase);
    BodyPose p;
    p.leftLeg = s.legSwing * scale * w;
    p.rightLeg = -p.leftLeg;
    p.leftArm = -s.armSwing * scale * w;
    p.rightArm = -p.leftArm;
    // Highest while the legs pass each other, lowest at the longest stride.
    p.bodyBob = s.stepBob * scale * std::fabs(std::cos(2 * kPi * phase));
    return p;
}

BodyPose Breath(float phase, const PoseSettings& s) {
    // Runs from 0 up to 1 at phase 0.5 and back to 0, so repeated passes join without a jump.
    float in = 0.5f * (1 - std::cos(2 * kPi * phase));
    BodyPose p;
    p.bodyBob = s.breathBob * in;
    p.leftArm = p.rightArm = s.breathArm * in;
    return p;
}

// Expects phase within 0..1; unlike the sine motions, it doesn't repeat outside that range.
BodyPose Strike(float phase, float hitTime, const PoseSettings& s) {
    // Keeps both divisions below away from zero when the blow is set at the very start or end.
    float h = Clamp(hitTime, 0.05f, 0.95f);
    float arms;
    if (phase <= h) {
        float t = phase / h;
        arms = Lerp(s.workRaised, s.workLow, t * t);  // gathering speed into the blow
    } else {
        float t = (phase - h) / (1 - h);
        // Eases out of the blow and into the raised position, which is also where phase 0 starts
        // the next pass.
        arms = Lerp(s.workLow, s.workRaised, t * t * (3 - 2 * t));
    }
    BodyPose p;
    p.leftArm = p.rightArm = arms;
    float span = s.workRaised - s.workLow;
    // The lean follows the arms: by default 155 degrees gives 0, 90 gives 6 and 25 gives 12. Equal
    // raised and low angles give no lean instead of a division by zero.
    p.bodyLean = span != 0 ? s.workLean * (s.workRaised - arms) / span : 0.0f;
    return p;
}

}  // namespace

void PoseSettings::Describe(TypeBuilder<PoseSettings>& b) {
    b.Field("legSwing", &PoseSettings::legSwing)
        .Field("armSwing", &PoseSettings::armSwing)
        .Field("runScale", &PoseSettings::runScale)
        .Field("stepBob", &PoseSettings::stepBob)
        .Field("breathBob", &PoseSettings::breathBob)
        .Field("breathArm", &PoseSettings::breathArm)
        .Field("workRaised", &PoseSettings::workRaised)
        .Field("workLow", &PoseSettings::workLow)
        .Field("workLean", &PoseSettings::workLean)
        .Field("carryAngle", &PoseSettings::carryAngle);
}

// The order of the tests decides: "RunHit" is Work, not Run. Words match anywhere, so "Crunch"
// counts as Run.
PoseMotion ClassifyMotion(std::string_view name) {
    for (std::string_view word : {"chop", "hit", "saw", "work"})
        if (Contains(name, word)) return PoseMotion::Work;
    if (Contains(name, "run")) return PoseMotion::Run;
    if (Contains(name, "walk")) return PoseMotion::Walk;
    if (Contains(name, "idle")) return PoseMotion::Idle;
    return PoseMotion::Rest;
}

BodyPose MotionPose(PoseMotion motion, float phase, float hitTime, const PoseSettings& s) {
    switch (motion) {
        case PoseMotion::Walk:
            return Stride(phase, 1, s);
        case PoseMotion::Run:
            return Stride(phase, s.runScale, s);
        case PoseMotion::Idle:
            return Breath(phase, s);
        case PoseMotion::Work:
            return Strike(phase, hitTime, s);
        case PoseMotion::Rest:
            break;
    }
    return {};
}

BodyPose BlendPoses(const BodyPose& a, const BodyPose& b, float t) {
    // The values follow BodyPose's declaration order; reordering its fields would silently mix up
    // limbs.
    return {Lerp(a.leftArm, b.leftArm, t),   Lerp(a.rightArm, b.rightArm, t), Lerp(a.leftLeg, b.leftLeg, t),
            Lerp(a.rightLeg, b.rightLeg, t), Lerp(a.bodyLean, b.bodyLean, t), Lerp(a.bodyBob, b.bodyBob, t)};
}

BodyPose ApplyCarry(BodyPose pose, float leftWeight, float rightWeight, const PoseSettings& s) {
    // An arm at -26 with weight 0.5 and the default angle of 80 ends at 27.
    pose.leftArm = Lerp(pose.leftArm, s.carryAngle, Clamp01(leftWeight));
    pose.rightArm = Lerp(pose.rightArm, s.carryAngle, Clamp01(rightWeight));
    return pose;
}

}  // namespace eng
