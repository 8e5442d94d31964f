/*
 * Passes movement, carrying and hit requests on to an animator found on the object or below it,
 * and turns that animator's "Punch" event into effects on a target. Setup comes first: until it
 * has found an animator, the calls that drive one do nothing. SetTarget stores the target and
 * callback that later hits use, and they stay in place until it is called again.
 */
#include "player/AnimationsController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"

void AnimationsController::Describe(eng::TypeBuilder<AnimationsController>& b) {
    b.Field("fx", &AnimationsController::fx);
}

AnimationsController::~AnimationsController() = default;

void AnimationsController::Setup() {
    eng::Animator* found = gameObject().GetComponentInChildren<eng::Animator>(true);
    // A repeated call that finds the same animator keeps the existing subscription; a second one
    // would run Punch twice for each event.
    if (found == _hooked && found) {
        _animator = found;
        return;
    }
    Unhook();
    _animator = found;
    if (!_animator) return;
    // The animation's events reach components on the animator's own object; the wrapper may sit above it,
    // so it listens to the animator instead (and only once, however often the set-up runs).
    _animationEvents =
        _animator->onAnimationEvent.Add([this](std::string_view name) { OnAnimationEvent(name); });
    _hooked = _animator;
}

void AnimationsController::Unhook() {
    _animationEvents.Disconnect();
    // Forgetting the hooked animator along with the connection makes the next Setup subscribe
    // again, even to the same animator.
    _hooked = nullptr;
}

void AnimationsController::OnAnimationEvent(std::string_view name) {
    if (name == "Punch") Punch();
}

void AnimationsController::SetSpeed(float speed) {
    if (_animator) _animator->SetFloat(_speed, speed);
}

void AnimationsController::Hit() {
    if (_animator) _animator->SetTrigger(_attack);
}

void AnimationsController::SetCarry(bool b) {
    if (_animator) _animator->SetBool(_carry, b);
}

void AnimationsController::Animate(int targetPointAnimationHash, float delay) {
    if (delay > 0) {
        // The object is tested here before the wait begins and again in Play after it, since it
        // may be switched off in between.
        if (gameObject().ActiveInHierarchy()) StartRoutine(AnimateAfter(targetPointAnimationHash, delay));
        return;
    }
    Play(targetPointAnimationHash);
}

eng::Routine AnimationsController::AnimateAfter(int hash, float delay) {
    co_await eng::Wait(delay);
    Play(hash);
}

void AnimationsController::Play(int hash) {
    // 0: the point reached has no animation to play (it is no state's hash).
    if (hash == 0 || !_animator || !gameObject().ActiveInHierarchy()) return;
    _animator->CrossFade(static_cast<std::int32_t>(hash), kCrossFade);
}

void AnimationsController::SetTarget(eng::GameObject* target, std::function<void()> callback) {
    _target = target;
    _callback = std::move(callback);
}

void AnimationsController::Punch() {
    // The callback and the particles do not depend on a target; without one, only the shake is
    // skipped.
    if (_callback) _callback();
    if (fx) fx->Play();
    if (!_target) return;
    auto& t = _target->transform();
    // The target is put back to its rest pose first, so a hit that lands during an earlier shake
    // does not start from a displaced one. This takes local position zero and scale one as the
    // rest pose, so a target placed otherwise would jump there.
    t.SetLocalScale(eng::Vec3::One());
    t.SetLocalPosition(eng::Vec3::Zero());
    eng::tween::PunchPosition(*_target, {0.01f, 0, 0.01f}, 0.2f, 10, 1).SetEase(eng::Ease::OutSine);
    eng::tween::PunchScale(*_target, {0, 0.3f, 0}, 0.1f, 10, 1).SetEase(eng::Ease::OutSine);
}

void AnimationsController::SetAnimatorSpeed(float incrementer) {
    if (_animator) _animator->speed = incrementer;
}

void AnimationsController::SetController(eng::AnimatorController* controller) {
    if (_animator) _animator->SetController(controller);
}
