#include "Tweens.h"

#include "platform/core/GameObject.h"

namespace eng::tween {

namespace {
TweenEngine& E() {
    return TweenEngine::Get();
}
Vec3 Axis(std::uint8_t axis, float v) {
    return {axis == kAxisX ? v : 0.0f, axis == kAxisY ? v : 0.0f, axis == kAxisZ ? v : 0.0f};
}
}  // namespace

Tween Move(GameObject& o, Vec3 to, float d) {
    return E().CreateVector(o, TransformChannel::Position, kAxisAll, to, d);
}
Tween MoveX(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::Position, kAxisX, Axis(kAxisX, to), d);
}
Tween MoveY(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::Position, kAxisY, Axis(kAxisY, to), d);
}
Tween MoveZ(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::Position, kAxisZ, Axis(kAxisZ, to), d);
}
Tween LocalMove(GameObject& o, Vec3 to, float d) {
    return E().CreateVector(o, TransformChannel::LocalPosition, kAxisAll, to, d);
}
Tween LocalMoveX(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalPosition, kAxisX, Axis(kAxisX, to), d);
}
Tween LocalMoveY(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalPosition, kAxisY, Axis(kAxisY, to), d);
}
Tween LocalMoveZ(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalPosition, kAxisZ, Axis(kAxisZ, to), d);
}

Tween Scale(GameObject& o, Vec3 to, float d) {
    return E().CreateVector(o, TransformChannel::LocalScale, kAxisAll, to, d);
}
Tween Scale(GameObject& o, float to, float d) {
    return Scale(o, Vec3{to, to, to}, d);
}
Tween ScaleX(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalScale, kAxisX, Axis(kAxisX, to), d);
}
Tween ScaleY(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalScale, kAxisY, Axis(kAxisY, to), d);
}
Tween ScaleZ(GameObject& o, float to, float d) {
    return E().CreateVector(o, TransformChannel::LocalScale, kAxisZ, Axis(kAxisZ, to), d);
}

Tween Rotate(GameObject& o, Vec3 angles, float d, RotateMode mode) {
    return E().CreateRotation(o, false, angles, d, mode);
}
Tween Rotate(GameObject& o, Quat to, float d) {
    return E().CreateRotation(o, false, to, d);
}
Tween LocalRotate(GameObject& o, Vec3 angles, float d, RotateMode mode) {
    return E().CreateRotation(o, true, angles, d, mode);
}
Tween LocalRotate(GameObject& o, Quat to, float d) {
    return E().CreateRotation(o, true, to, d);
}

Tween Jump(GameObject& o, Vec3 to, float power, int jumps, float d) {
    return E().CreateJump(o, false, to, power, jumps, d);
}
Tween LocalJump(GameObject& o, Vec3 to, float power, int jumps, float d) {
    return E().CreateJump(o, true, to, power, jumps, d);
}

Tween PunchPosition(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return E().CreatePunch(o, TransformChannel::LocalPosition, punch, d, vibrato, elasticity);
}
Tween PunchScale(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return E().CreatePunch(o, TransformChannel::LocalScale, punch, d, vibrato, elasticity);
}
Tween PunchRotation(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return E().CreatePunch(o, TransformChannel::LocalRotation, punch, d, vibrato, elasticity);
}
Tween Squash(GameObject& o, float amount, float d, int vibrato) {
    Vec3 s = o.transform().LocalScale();
    return PunchScale(o, {s.x * amount * 0.5f, -s.y * amount, s.z * amount * 0.5f}, d, vibrato, 0.6f);
}

Tween Path(GameObject& o, std::span<const Vec3> waypoints, float d, PathType type, int subdivisions) {
    return E().CreatePath(o, false, waypoints, d, type, subdivisions);
}
Tween LocalPath(GameObject& o, std::span<const Vec3> waypoints, float d, PathType type, int subdivisions) {
    return E().CreatePath(o, true, waypoints, d, type, subdivisions);
}

Tween DelayedCall(float seconds, TweenCallback fn, bool realtime) {
    return E().CreateDelayedCall(seconds, std::move(fn), realtime);
}
Sequence NewSequence() {
    return E().CreateSequence();
}

int Kill(const void* target, bool complete) {
    return E().Kill(target, complete);
}
int Kill(const GameObject& object, bool complete) {
    return E().Kill(&object, complete);
}
int KillAll(bool complete) {
    return E().KillAll(complete);
}

}  // namespace eng::tween
