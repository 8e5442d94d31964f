#pragma once
// What an autonomous character needs of its animator wrapper. The character finds it among its own components
// and those below it; the shared animator wrapper implements it.
class ICharacterAnimations {
  public:
    virtual ~ICharacterAnimations() = default;
    // Finds the animator below its object.
    virtual void Setup() = 0;
    // The float parameter "Speed": 0 stand, 1 walk, 2 run (values between while blending).
    virtual void SetSpeed(float speed) = 0;
    // The bool parameter "Carry".
    virtual void SetCarry(bool carry) = 0;
    // Cross-fades to the state with that hash after `delay` seconds (at once when 0).
    virtual void Animate(int targetPointAnimationHash, float delay) = 0;
};
