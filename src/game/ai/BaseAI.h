#pragma once
// Common base of every autonomous character: walks from point to point with its navigation agent, reserves
// the point it heads for and occupies it on arrival, drives the walk animation and wears one model of its
// kind. It has no will of its own: subclasses (or the queues, through them) say where to go and what to do on
// arrival. Owners of live characters call UpdateMovement once per frame.
#include <functional>
#include <vector>

#include "ai/VisualAIConfig.h"
#include "common/BaseView.h"
#include "common/Enums.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "player/ICharacterAnimations.h"

class PointView;
namespace eng {
class NavAgent;
}

class BaseAI : public BaseView {
  public:
    BaseAI() = default;

    std::vector<VisualAIConfig> ViewConfigs;

    void Init() override;
    void Reset() override;
    // Frees the point it stands on, then the one it heads for (once when they are the same point).
    virtual void FreePoints();
    // Starts walking to `targetPoint`; `callback` runs once on arrival.
    virtual void GoTo(std::function<void()> callback, PointView* targetPoint, CharacterState state);
    virtual void RunNextStep() {}
    // Teleports to the target's position and rotation; the agent keeps its enabled flag.
    void ForceMoveTo(eng::GameObject* target);
    void UpdateMovement(float deltaTime);
    // Turns toward the way (nothing drives it: the agent turns walking characters).
    void UpdateRotation(float deltaTime);

    CharacterState State() const { return _state; }
    CharacterType GetCharacterType() const { return characterType; }
    PointView* GetTargetPoint() const { return TargetPoint; }
    PointView* GetCurrentPoint() const { return CurrentPoint; }
    eng::NavAgent* Agent() const { return _agent; }
    float StoppingDistance() const { return _stoppingDistance; }
    ICharacterAnimations* AnimationsController() const { return _animationsController; }
    // Replaces the animator wrapper found by Init (content that keeps it elsewhere, tests).
    void SetAnimationsController(ICharacterAnimations* controller) { _animationsController = controller; }

    static void Describe(eng::TypeBuilder<BaseAI>& b) {
        b.Field("ViewConfigs", &BaseAI::ViewConfigs)
            .Field("characterType", &BaseAI::characterType)
            .Field("vip", &BaseAI::vip);
    }

  protected:
    // Arrives: occupies the target point, takes its direction and animation, then runs the arrival callback.
    virtual void Stop();
    // Releases the target's reservation and frees the point it stands on, then forgets both.
    void FreeLastPoint();
    void SetupCharacter(CharacterType type);
    void SetCarryOn();
    void SetCarryOff();
    void SetSpeed(float speed);
    void SetStopDistance(float stopDistance, bool defaultValue);
    void SetAgentEnabled(bool enabled);
    void SetAgentDestination(eng::Vec3 destination);

    ICharacterAnimations* _animationsController = nullptr;
    CharacterType characterType = CharacterType::Customer;
    eng::NavAgent* _agent = nullptr;
    PointView* TargetPoint = nullptr;
    PointView* CurrentPoint = nullptr;
    eng::GameObject* vip = nullptr;
    float _stoppingDistance = 0.01f;
    static constexpr float _rotationSpeed = 3600;
    static constexpr float kBodyRadius = 0.3f;
    // The most of a step that may go sideways round someone in the way.
    static constexpr float kAsideShare = 1.0f;
    std::function<void()> _callback;
    CharacterState _state = CharacterState::Idle;
    float _speed = 1;

  private:
    void SetState(CharacterState state);
    void SetPosition(eng::Vec3 position);
    void ChangePosition(eng::Vec3 offset);
    void SetRotation(eng::Quat rotation);

    eng::Tween _stateTween;
};
