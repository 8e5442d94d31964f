/*
 * Translates short calls on a scene object into requests to the tween engine that runs it, and
 * keeps no state of its own. A builder for an object looks the engine up at the moment of the
 * call, directly or through another builder, then passes on the channel, axis mask or local flag
 * that tells its variants apart. When the lookup yields null, nothing is created and the caller
 * gets an empty handle, or a count of 0 from Kill. Delayed calls, sequences and kills by raw
 * target have no object to look up, so the caller supplies the engine.
 */
#include "Tweens.h"

#include "platform/core/GameObject.h"

namespace eng::tween {

namespace {
// Puts v on one axis and zero on the others: Axis(kAxisY, 3) gives {0, 3, 0}. The test is
// equality, not a bit test, so a combined mask such as kAxisX | kAxisY would give the zero vector.
Vec3 Axis(std::uint8_t axis, float v) {
    return {axis == kAxisX ? v : 0.0f, axis == kAxisY ? v : 0.0f, axis == kAxisZ ? v : 0.0f};
}
}  // namespace

Tween Move(GameObject& o, Vec3 to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::Position, kAxisAll, to, d) : Tween{};
}
// The mask and the vector must name the same axis. The zeros in the other components are fillers,
// not targets; with a mismatched mask the tween would head for 0.
Tween MoveX(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::Position, kAxisX, Axis(kAxisX, to), d) : Tween{};
}
Tween MoveY(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::Position, kAxisY, Axis(kAxisY, to), d) : Tween{};
}
Tween MoveZ(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::Position, kAxisZ, Axis(kAxisZ, to), d) : Tween{};
}
Tween LocalMove(GameObject& o, Vec3 to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalPosition, kAxisAll, to, d) : Tween{};
}
Tween LocalMoveX(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalPosition, kAxisX, Axis(kAxisX, to), d) : Tween{};
}
Tween LocalMoveY(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalPosition, kAxisY, Axis(kAxisY, to), d) : Tween{};
}
Tween LocalMoveZ(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalPosition, kAxisZ, Axis(kAxisZ, to), d) : Tween{};
}

Tween Scale(GameObject& o, Vec3 to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalScale, kAxisAll, to, d) : Tween{};
}
// Builds the vector and leaves the engine lookup to the overload above, so the null case is
// handled there.
Tween Scale(GameObject& o, float to, float d) {
    return Scale(o, Vec3{to, to, to}, d);
}
Tween ScaleX(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalScale, kAxisX, Axis(kAxisX, to), d) : Tween{};
}
Tween ScaleY(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalScale, kAxisY, Axis(kAxisY, to), d) : Tween{};
}
Tween ScaleZ(GameObject& o, float to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateVector(o, TransformChannel::LocalScale, kAxisZ, Axis(kAxisZ, to), d) : Tween{};
}

// The false asks for world rotation, where LocalRotate passes true. Only the Euler overloads take
// a mode, since a quaternion can't express whole turns.
Tween Rotate(GameObject& o, Vec3 angles, float d, RotateMode mode) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateRotation(o, false, angles, d, mode) : Tween{};
}
Tween Rotate(GameObject& o, Quat to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateRotation(o, false, to, d) : Tween{};
}
Tween LocalRotate(GameObject& o, Vec3 angles, float d, RotateMode mode) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateRotation(o, true, angles, d, mode) : Tween{};
}
Tween LocalRotate(GameObject& o, Quat to, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateRotation(o, true, to, d) : Tween{};
}

Tween Jump(GameObject& o, Vec3 to, float power, int jumps, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateJump(o, false, to, power, jumps, d) : Tween{};
}
Tween LocalJump(GameObject& o, Vec3 to, float power, int jumps, float d) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreateJump(o, true, to, power, jumps, d) : Tween{};
}

Tween PunchPosition(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreatePunch(o, TransformChannel::LocalPosition, punch, d, vibrato, elasticity) : Tween{};
}
Tween PunchScale(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreatePunch(o, TransformChannel::LocalScale, punch, d, vibrato, elasticity) : Tween{};
}
// Unlike the other two punches, the vector here holds degrees, not units of the channel it is
// applied to.
Tween PunchRotation(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreatePunch(o, TransformChannel::LocalRotation, punch, d, vibrato, elasticity) : Tween{};
}
// The punch is sized from the local scale at the time of this call, not when the tween starts, so
// a scale changed during a delay doesn't alter it. With scale {1, 2, 1} and amount 0.2 the punch
// is {0.1, -0.4, 0.1}: height drops by a fifth while width and depth grow by a tenth.
Tween Squash(GameObject& o, float amount, float d, int vibrato) {
    Vec3 s = o.transform().LocalScale();
    return PunchScale(o, {s.x * amount * 0.5f, -s.y * amount, s.z * amount * 0.5f}, d, vibrato, 0.6f);
}

// For Linear paths TweenPath takes one sample per segment whatever subdivisions says; for
// Catmull-Rom it raises values below 1 to 1.
Tween Path(GameObject& o, std::span<const Vec3> waypoints, float d, PathType type, int subdivisions) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreatePath(o, false, waypoints, d, type, subdivisions) : Tween{};
}
Tween LocalPath(GameObject& o, std::span<const Vec3> waypoints, float d, PathType type, int subdivisions) {
    TweenEngine* e = TweenEngine::Find(o);
    return e ? e->CreatePath(o, true, waypoints, d, type, subdivisions) : Tween{};
}

// fn is taken by value and moved on, so its captures aren't copied a second time here.
Tween DelayedCall(TweenEngine& tweens, float seconds, TweenCallback fn, bool realtime) {
    return tweens.CreateDelayedCall(seconds, std::move(fn), realtime);
}
Sequence NewSequence(TweenEngine& tweens) {
    return tweens.CreateSequence();
}

int Kill(TweenEngine& tweens, const void* target, bool complete) {
    return tweens.Kill(target, complete);
}
// The object's address is the key, so this finds tweens whose target is that same GameObject
// pointer.
int Kill(const GameObject& object, bool complete) {
    TweenEngine* e = TweenEngine::Find(object);
    return e ? e->Kill(&object, complete) : 0;
}

}  // namespace eng::tween
