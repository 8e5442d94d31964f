#pragma once
// The animator wrapper shared by the worker, the machine operators and the autonomous characters: the walk
// speed, the carry pose, the hit trigger, cross-fades to the states points ask for, and the hit moment of a
// work animation (Punch), which shakes a target and calls back whoever set it.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hash.h"
#include "platform/core/TypeRegistry.h"
#include "player/ICharacterAnimations.h"

namespace eng {
class Animator;
class AnimatorController;
class ParticleSystem;
}  // namespace eng

class AnimationsController : public eng::Component, public ICharacterAnimations {
  public:
    // Played at the hit moment when set.
    eng::ParticleSystem* fx = nullptr;

    AnimationsController() = default;
    ~AnimationsController() override;

    static void Describe(eng::TypeBuilder<AnimationsController>& b);

    // Finds the animator on this object or below it. Runs when the object starts; users run it as well.
    void Setup() override;
    void Start() override { Setup(); }

    void SetSpeed(float speed) override;
    void Hit();
    void SetCarry(bool b) override;
    // Cross-fades to the state with that hash (a tenth of its length), after `delay` seconds when above 0.
    // Nothing while the object is inactive.
    void Animate(int targetPointAnimationHash, float delay) override;
    void SetTarget(eng::GameObject* target, std::function<void()> callback);
    // The hit moment of a work animation (the animation event "Punch").
    void Punch();
    void SetAnimatorSpeed(float incrementer);
    void SetController(eng::AnimatorController* controller);

    eng::Animator* GetAnimator() const { return _animator; }

    static constexpr float kCrossFade = 0.1f;

  protected:
    eng::Animator* _animator = nullptr;
    const std::int32_t _speed = eng::StableHash("Speed");
    const std::int32_t _attack = eng::StableHash("Hit");
    const std::int32_t _carry = eng::StableHash("Carry");
    eng::GameObject* _target = nullptr;
    std::function<void()> _callback;

  private:
    void Play(int hash);
    eng::Routine AnimateAfter(int hash, float delay);
    void OnAnimationEvent(std::string_view name);
    void Unhook();

    eng::Connection _animationEvents;
    eng::Animator* _hooked = nullptr;
};
