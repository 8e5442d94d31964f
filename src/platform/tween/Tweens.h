#pragma once
// Builders for the tweens the game uses. Every tween of a scene object runs in the tween engine of the
// object's engine (none while no engine runs its scene: the handle is then empty), is linked to it (dies
// with it, kill by target with the object) and starts from the object's values when its delay is over. Free
// values, delayed calls and sequences run in the tween engine they are given, through a getter and setter.
// All of them return a Tween handle for chaining; the default ease is OutQuad (TweenEngine::SetDefaultEase).
#include <span>
#include <type_traits>
#include <utility>

#include "Sequence.h"
#include "Tween.h"
#include "TweenEngine.h"
#include "ValueAccess.h"

namespace eng {

class GameObject;

namespace tween {

// Positions: world (Move) or local to the parent (LocalMove), all axes or one.
Tween Move(GameObject& object, Vec3 to, float duration);
Tween MoveX(GameObject& object, float to, float duration);
Tween MoveY(GameObject& object, float to, float duration);
Tween MoveZ(GameObject& object, float to, float duration);
Tween LocalMove(GameObject& object, Vec3 to, float duration);
Tween LocalMoveX(GameObject& object, float to, float duration);
Tween LocalMoveY(GameObject& object, float to, float duration);
Tween LocalMoveZ(GameObject& object, float to, float duration);

// Local scale.
Tween Scale(GameObject& object, Vec3 to, float duration);
Tween Scale(GameObject& object, float to, float duration);
Tween ScaleX(GameObject& object, float to, float duration);
Tween ScaleY(GameObject& object, float to, float duration);
Tween ScaleZ(GameObject& object, float to, float duration);

// Rotations to Euler angles in degrees. SetRelative adds the angles to the current ones, keeping whole
// turns: LocalRotate(o, {0, 360, 0}, 6).SetRelative() turns once.
Tween Rotate(GameObject& object, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(GameObject& object, Quat to, float duration);
Tween LocalRotate(GameObject& object, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(GameObject& object, Quat to, float duration);

// Hops to `to`: the ease drives the way there, each hop rises `power` above the straight line and lands.
Tween Jump(GameObject& object, Vec3 to, float power, int jumps, float duration);
Tween LocalJump(GameObject& object, Vec3 to, float power, int jumps, float duration);

// Swings around the start by `punch` and returns exactly to it. vibrato: swings per second; elasticity in
// [0, 1]: how far the swings go back past the start. Position and scale are local; rotation in degrees.
Tween PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Squash and stretch: a scale punch that flattens the object by `amount` of its height while it widens by
// half as much, and springs back (a landing, a pick-up, a tap).
Tween Squash(GameObject& object, float amount, float duration, int vibrato = 6);

// From the current position through every waypoint at constant speed (the ease shapes the progress).
// Catmull-Rom paths sample `subdivisions` points per segment to measure their length.
Tween Path(GameObject& object, std::span<const Vec3> waypoints, float duration,
           PathType type = PathType::CatmullRom, int subdivisions = 10);
Tween LocalPath(GameObject& object, std::span<const Vec3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int subdivisions = 10);

// Free values. The getter is read when the tween starts; the setter gets every new value.
template <class G, class S>
Tween Float(TweenEngine& tweens, G&& getter, S&& setter, float to, float duration) {
    return tweens.CreateValue(ValueAccess::Make<float>(std::forward<G>(getter), std::forward<S>(setter)), 1,
                              &to, nullptr, duration);
}
// From `from` to `to`, no getter: onValue(float) is called with every value.
template <class S>
Tween Value(TweenEngine& tweens, float from, float to, float duration, S&& onValue) {
    return tweens.CreateValue(ValueAccess::Make<float>(NoGetter{}, std::forward<S>(onValue)), 1, &to, &from,
                              duration);
}
template <class G, class S>
Tween Vector2(TweenEngine& tweens, G&& getter, S&& setter, Vec2 to, float duration) {
    float t[2] = {to.x, to.y};
    return tweens.CreateValue(ValueAccess::Make<Vec2>(std::forward<G>(getter), std::forward<S>(setter)), 2, t,
                              nullptr, duration);
}
template <class G, class S>
Tween Vector3(TweenEngine& tweens, G&& getter, S&& setter, Vec3 to, float duration) {
    float t[3] = {to.x, to.y, to.z};
    return tweens.CreateValue(ValueAccess::Make<Vec3>(std::forward<G>(getter), std::forward<S>(setter)), 3, t,
                              nullptr, duration);
}
template <class G, class S>
Tween Color(TweenEngine& tweens, G&& getter, S&& setter, eng::Color to, float duration) {
    float t[4] = {to.r, to.g, to.b, to.a};
    return tweens.CreateValue(ValueAccess::Make<eng::Color>(std::forward<G>(getter), std::forward<S>(setter)),
                              4, t, nullptr, duration);
}
// Only the alpha of a colour: the getter and setter work on the whole colour; the other channels are read
// afresh at every step, so whoever else changes them keeps their changes.
template <class G, class S>
Tween Alpha(TweenEngine& tweens, G getter, S setter, float to, float duration) {
    auto get = [getter]() mutable { return static_cast<eng::Color>(getter()).a; };
    auto set = [getter, setter](float a) mutable {
        eng::Color c = getter();
        c.a = a;
        setter(c);
    };
    return Float(tweens, std::move(get), std::move(set), to, duration);
}
// Fill amounts and other plain numbers are Float tweens.
template <class G, class S>
Tween Fill(TweenEngine& tweens, G&& getter, S&& setter, float to, float duration) {
    return Float(tweens, std::forward<G>(getter), std::forward<S>(setter), to, duration);
}

// Calls fn after `seconds` of scaled time, or of real time when `realtime`. Only kill calls stop it.
Tween DelayedCall(TweenEngine& tweens, float seconds, TweenCallback fn, bool realtime = false);
Sequence NewSequence(TweenEngine& tweens);

// Kills what animates `target` (a GameObject* for the builders above); returns how many.
int Kill(TweenEngine& tweens, const void* target, bool complete = false);
int Kill(const GameObject& object, bool complete = false);

}  // namespace tween
}  // namespace eng
