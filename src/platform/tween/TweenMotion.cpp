/*
 * Computes the start values of a tween and the shapes of punches and jumps. CaptureStart runs
 * first and leaves a record's ends in the form its kind needs; ApplyValue then blends them,
 * calling PunchWave or JumpArc with the eased progress.
 */
#include "TweenMotion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

using namespace tween_detail;

float PunchWave(float t, int halfSwings, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // With 2 half-swings and elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -1 * 0.5 *
    // 0.25 = -0.125.
    float s = std::sin(static_cast<float>(halfSwings) * 3.14159265358979f * t);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - t);
}

float JumpArc(float t, int jumps) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Two jumps at t = 0.75 give x = 1.5 and u = 0.5, the top of the second hop.
    float x = t * static_cast<float>(std::max(1, jumps));
    float u = x - std::floor(x);
    return 4.0f * u * (1.0f - u);
}

int PunchHalfSwings(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Rewrites the ends in place, so a second call would add a relative offset again.
void CaptureStart(TweenHot& h, TweenMotion& m, const TweenCold& c, TweenPath* path) {
    switch (h.kind) {
        case RecordKind::Call:
        case RecordKind::Sequence:
            return;
        case RecordKind::Value: {
            float current[4] = {};
            if (h.Has(kHasFrom))
                std::copy(m.from, m.from + 4, current);
            else if (c.getter)
                c.getter(current);
            // Current 5 and `to` 2, both relative and "from", run from 7 to 5.
            CaptureFloats(h, m, current, h.axes);
            return;
        }
        case RecordKind::Vector:
        case RecordKind::Euler: {
            float current[3];
            ToArray(ReadVector(h, m), current);
            CaptureFloats(h, m, current, 3);
            return;
        }
        case RecordKind::Slerp: {
            if (h.Has(kRelative)) {
                // A relative rotation adds angles, so it keeps whole turns: it runs angle by angle.
                h.kind = RecordKind::Euler;
                CaptureStart(h, m, c, path);
                return;
            }
            // Until now `from` kept the target rotation and `to` the target angles.
            Quat fromQ = ReadRotation(h, m), toQ = QuatFromArray(m.from);
            if (h.Has(kIsFrom)) std::swap(fromQ, toQ);
            // Both ends are already in locals, as this overwrites the stored target.
            QuatToArray(fromQ, m.from);
            QuatToArray(toQ, m.to);
            return;
        }
        case RecordKind::AxisAdd:
            QuatToArray(ReadRotation(h, m), m.from);
            return;
        case RecordKind::Jump: {
            float current[3];
            ToArray(ReadVector(h, m), current);
            // Jumps always run to their target; "from" does not swap the ends.
            TweenHot plain = h;
            // Clearing the flag on a copy leaves the record's own flags untouched.
            plain.Set(kIsFrom, false);
            CaptureFloats(plain, m, current, 3);
            return;
        }
        case RecordKind::Punch:
            ToArray(ReadVector(h, m), m.from);
            return;
        case RecordKind::Path: {
            Vec3 start = ReadVector(h, m);
            if (path) path->Build(start, h.Has(kRelative) ? start : Vec3{});
            return;
        }
    }
}

}  // namespace eng
