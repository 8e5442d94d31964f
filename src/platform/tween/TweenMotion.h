#pragma once
// What each kind of tween reads when it starts and writes at a point of its course. Internal to the tween
// library; the writing side is inline, as the update runs it for every record.
#include <algorithm>
#include <cstring>
#include <utility>

#include "TweenPath.h"
#include "TweenRecord.h"
#include "platform/core/Transform.h"

namespace eng {

// Reads the start values (and turns relative or "from" targets into plain ones) when a record begins.
void CaptureStart(TweenHot& h, TweenMotion& m, const TweenCold& c, TweenPath* path);

// Offset factor of a punch at progress t: swings `halfSwings` times, dying out linearly, the swings away
// from the punch direction scaled by `elasticity`; exactly 0 at t = 0 and t = 1.
float PunchWave(float t, int halfSwings, float elasticity);
// Height factor of `jumps` hops at progress t: parabolas from 0 up to 1 and back, exactly 0 at both ends.
float JumpArc(float t, int jumps);
// Half-swings of a punch of `duration` seconds with `vibrato` swings per second (at least 2).
int PunchHalfSwings(float duration, int vibrato);

namespace tween_detail {

inline void ToArray(Vec3 v, float* o) {
    o[0] = v.x, o[1] = v.y, o[2] = v.z;
}
inline Vec3 FromArray(const float* a) {
    return {a[0], a[1], a[2]};
}
inline void QuatToArray(Quat q, float* o) {
    o[0] = q.x, o[1] = q.y, o[2] = q.z, o[3] = q.w;
}
inline Quat QuatFromArray(const float* a) {
    return {a[0], a[1], a[2], a[3]};
}

// Exact at both ends, so a finished tween sits on its target bit for bit.
inline float Mix(float a, float b, float e) {
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}

inline Vec3 ReadVector(const TweenHot& h, const TweenMotion& m) {
    const Transform& t = *m.object().transform;
    switch (h.channel) {
        case TransformChannel::Position:
            return t.Position();
        case TransformChannel::LocalPosition:
            return t.LocalPosition();
        case TransformChannel::LocalScale:
            return t.LocalScale();
        case TransformChannel::Rotation:
            return t.EulerAngles();
        case TransformChannel::LocalRotation:
            return t.LocalEulerAngles();
    }
    return {};
}

inline void WriteVector(const TweenHot& h, const TweenMotion& m, Vec3 v) {
    Transform& t = *m.object().transform;
    switch (h.channel) {
        case TransformChannel::Position:
            t.SetPosition(v);
            break;
        case TransformChannel::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TransformChannel::LocalScale:
            t.SetLocalScale(v);
            break;
        case TransformChannel::Rotation:
            t.SetRotation(Quat::Euler(v));
            break;
        case TransformChannel::LocalRotation:
            t.SetLocalRotation(Quat::Euler(v));
            break;
    }
}

inline Quat ReadRotation(const TweenHot& h, const TweenMotion& m) {
    const Transform& t = *m.object().transform;
    return h.channel == TransformChannel::Rotation ? t.Rotation() : t.LocalRotation();
}

inline void WriteRotation(const TweenHot& h, const TweenMotion& m, Quat q) {
    Transform& t = *m.object().transform;
    if (h.channel == TransformChannel::Rotation)
        t.SetRotation(q);
    else
        t.SetLocalRotation(q);
}

// Vec3 in registers: going through a float array here cost a store-to-load stall on every update.
inline Vec3 MixVec(const TweenMotion& m, float e, int round) {
    Vec3 a{m.from[0], m.from[1], m.from[2]}, b{m.to[0], m.to[1], m.to[2]};
    Vec3 v = e == 1.0f ? b : a + (b - a) * e;
    if (round > 0) v += (b - a) * static_cast<float>(round);
    return v;
}

inline void MixInto(const TweenMotion& m, int n, float e, int round, float* out) {
    for (int i = 0; i < n; ++i) {
        out[i] = Mix(m.from[i], m.to[i], e);
        if (round > 0) out[i] += (m.to[i] - m.from[i]) * static_cast<float>(round);
    }
}

inline void CaptureFloats(const TweenHot& h, TweenMotion& m, const float* current, int n) {
    for (int i = 0; i < n; ++i) m.from[i] = current[i];
    if (h.Has(kRelative))
        for (int i = 0; i < n; ++i) m.to[i] += m.from[i];
    if (h.Has(kIsFrom))
        for (int i = 0; i < n; ++i) std::swap(m.from[i], m.to[i]);
}

}  // namespace tween_detail

// Writes the value at eased progress `e` of round `round` (rounds only matter to incremental loops).
[[gnu::always_inline]] inline void ApplyValue(const TweenHot& h, TweenMotion& m, TweenPath* path, float e,
                                              int round) {
    using namespace tween_detail;
    switch (h.kind) {
        case RecordKind::Call:
        case RecordKind::Sequence:
            return;
        case RecordKind::Value: {
            float v[4] = {};
            MixInto(m, h.axes, e, round, v);
            TweenLanes lanes;
            std::memcpy(&lanes, v, sizeof lanes);
            if (m.payload.setter) m.payload.setter(lanes);
            return;
        }
        case RecordKind::Vector: {
            Vec3 v = MixVec(m, e, round);
            if (h.axes != kAxisAll) {
                // Single-axis tweens leave the other axes to whoever else moves the object.
                Vec3 current = ReadVector(h, m);
                if (!(h.axes & kAxisX)) v.x = current.x;
                if (!(h.axes & kAxisY)) v.y = current.y;
                if (!(h.axes & kAxisZ)) v.z = current.z;
            }
            WriteVector(h, m, v);
            return;
        }
        case RecordKind::Euler:
            WriteVector(h, m, MixVec(m, e, round));
            return;
        case RecordKind::Slerp: {
            Quat fromQ = QuatFromArray(m.from), toQ = QuatFromArray(m.to);
            WriteRotation(h, m, e == 1.0f ? toQ : (e == 0.0f ? fromQ : Slerp(fromQ, toQ, e)));
            return;
        }
        case RecordKind::AxisAdd: {
            Quat fromQ = QuatFromArray(m.from);
            Quat delta = Quat::Euler(FromArray(m.to) * (e + static_cast<float>(round)));
            WriteRotation(h, m, h.Has(kWorldAxes) ? delta * fromQ : fromQ * delta);
            return;
        }
        case RecordKind::Jump: {
            Vec3 v = MixVec(m, e, round);
            v.y += m.object().power * JumpArc(e, m.object().count);
            WriteVector(h, m, v);
            return;
        }
        case RecordKind::Punch: {
            float k = PunchWave(e, m.object().count, m.object().power);
            WriteVector(h, m, FromArray(m.from) + FromArray(m.to) * k);
            return;
        }
        case RecordKind::Path:
            if (path) WriteVector(h, m, path->Evaluate(e));
            return;
    }
}

}  // namespace eng
