#include "TweenMotion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "TweenPath.h"
#include "platform/core/Transform.h"

namespace eng {

namespace {

void ToArray(Vec3 v, float* o) {
    o[0] = v.x, o[1] = v.y, o[2] = v.z;
}
Vec3 FromArray(const float* a) {
    return {a[0], a[1], a[2]};
}

// Exact at both ends, so a finished tween sits on its target bit for bit.
float Mix(float a, float b, float e) {
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}

Vec3 ReadVector(const TweenRecord& r) {
    const Transform& t = *r.transform;
    switch (r.channel) {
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

void WriteVector(const TweenRecord& r, Vec3 v) {
    Transform& t = *r.transform;
    switch (r.channel) {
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

Quat ReadRotation(const TweenRecord& r) {
    return r.channel == TransformChannel::Rotation ? r.transform->Rotation() : r.transform->LocalRotation();
}

void WriteRotation(const TweenRecord& r, Quat q) {
    if (r.channel == TransformChannel::Rotation)
        r.transform->SetRotation(q);
    else
        r.transform->SetLocalRotation(q);
}

// Vec3 in registers: going through a float array here cost a store-to-load stall on every update.
Vec3 MixVec(const TweenRecord& r, float e, int round) {
    Vec3 a{r.from[0], r.from[1], r.from[2]}, b{r.to[0], r.to[1], r.to[2]};
    Vec3 v = e == 1.0f ? b : a + (b - a) * e;
    if (round > 0) v += (b - a) * static_cast<float>(round);
    return v;
}

void MixInto(const TweenRecord& r, int n, float e, int round, float* out) {
    for (int i = 0; i < n; ++i) {
        out[i] = Mix(r.from[i], r.to[i], e);
        if (round > 0) out[i] += (r.to[i] - r.from[i]) * static_cast<float>(round);
    }
}

void CaptureFloats(TweenRecord& r, const float* current, int n) {
    for (int i = 0; i < n; ++i) r.from[i] = current[i];
    if (r.relative)
        for (int i = 0; i < n; ++i) r.to[i] += r.from[i];
    if (r.isFrom)
        for (int i = 0; i < n; ++i) std::swap(r.from[i], r.to[i]);
}

}  // namespace

float PunchWave(float t, int halfSwings, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float s = std::sin(static_cast<float>(halfSwings) * 3.14159265358979f * t);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - t);
}

float JumpArc(float t, int jumps) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float x = t * static_cast<float>(std::max(1, jumps));
    float u = x - std::floor(x);
    return 4.0f * u * (1.0f - u);
}

int PunchHalfSwings(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

void CaptureStart(TweenRecord& r, TweenPath* path) {
    switch (r.kind) {
        case RecordKind::Call:
        case RecordKind::Sequence:
            return;
        case RecordKind::Value: {
            float current[4] = {};
            if (r.hasFrom)
                std::copy(r.from, r.from + 4, current);
            else
                r.access.Get(current);
            CaptureFloats(r, current, r.components);
            return;
        }
        case RecordKind::Vector:
        case RecordKind::Euler: {
            float current[3];
            ToArray(ReadVector(r), current);
            CaptureFloats(r, current, 3);
            return;
        }
        case RecordKind::Slerp:
            if (r.relative) {
                // A relative rotation adds angles, so it keeps whole turns: it runs angle by angle.
                r.kind = RecordKind::Euler;
                CaptureStart(r, path);
                return;
            }
            r.fromQ = ReadRotation(r);
            if (r.isFrom) std::swap(r.fromQ, r.toQ);
            return;
        case RecordKind::AxisAdd:
            r.fromQ = ReadRotation(r);
            return;
        case RecordKind::Jump: {
            float current[3];
            ToArray(ReadVector(r), current);
            bool wasFrom = std::exchange(r.isFrom, false);
            CaptureFloats(r, current, 3);
            r.isFrom = wasFrom;
            return;
        }
        case RecordKind::Punch:
            ToArray(ReadVector(r), r.from);
            return;
        case RecordKind::Path: {
            Vec3 start = ReadVector(r);
            if (path) path->Build(start, r.relative ? start : Vec3{});
            return;
        }
    }
}

void ApplyValue(TweenRecord& r, TweenPath* path, float e, int round) {
    switch (r.kind) {
        case RecordKind::Call:
        case RecordKind::Sequence:
            return;
        case RecordKind::Value: {
            float v[4];
            MixInto(r, r.components, e, round, v);
            r.access.Set(v);
            return;
        }
        case RecordKind::Vector: {
            Vec3 v = MixVec(r, e, round);
            if (r.axisMask != kAxisAll) {
                // Single-axis tweens leave the other axes to whoever else moves the object.
                Vec3 current = ReadVector(r);
                if (!(r.axisMask & kAxisX)) v.x = current.x;
                if (!(r.axisMask & kAxisY)) v.y = current.y;
                if (!(r.axisMask & kAxisZ)) v.z = current.z;
            }
            WriteVector(r, v);
            return;
        }
        case RecordKind::Euler:
            WriteVector(r, MixVec(r, e, round));
            return;
        case RecordKind::Slerp:
            WriteRotation(r, e == 1.0f ? r.toQ : (e == 0.0f ? r.fromQ : Slerp(r.fromQ, r.toQ, e)));
            return;
        case RecordKind::AxisAdd: {
            Quat delta = Quat::Euler(FromArray(r.to) * (e + static_cast<float>(round)));
            WriteRotation(r, r.rotateMode == RotateMode::WorldAxisAdd ? delta * r.fromQ : r.fromQ * delta);
            return;
        }
        case RecordKind::Jump: {
            Vec3 v = MixVec(r, e, round);
            v.y += r.power * JumpArc(e, r.count);
            WriteVector(r, v);
            return;
        }
        case RecordKind::Punch: {
            float k = PunchWave(e, r.count, r.power);
            WriteVector(r, FromArray(r.from) + FromArray(r.to) * k);
            return;
        }
        case RecordKind::Path:
            if (path) WriteVector(r, path->Evaluate(e));
            return;
    }
}

}  // namespace eng
