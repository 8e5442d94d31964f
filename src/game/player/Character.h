#pragma once
// The worker the player steers: reads the joystick, walks at the speed of its levelled record, turns so that
// pushing the stick up walks along the camera's heading, and wears the jetpack look while the speed boost
// runs. The input block belongs to the session of its engine: the camera and the boost window hold the worker
// still with it.
#include <memory>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class AnimatorController;
class CharacterMotor;
class Joystick;
}  // namespace eng
class AnimationsController;
class Upgradable;

class Character : public eng::Component, public IPlayerInitializer {
  public:
    static constexpr float kBodyRadius = 0.35f;
    // Top speed in scene units per second.
    float maxSpeed = 0;
    // Whose rotation about the vertical axis is the camera's heading; none means heading 0.
    eng::GameObject* externalAxis = nullptr;
    // The jetpack, hidden normally.
    eng::GameObject* jet = nullptr;
    // The animator set-ups on foot and with the jetpack.
    eng::AnimatorController* normal = nullptr;
    eng::AnimatorController* jetpack = nullptr;
    // The visible body, raised while the jetpack is on.
    eng::GameObject* graphics = nullptr;
    // The walking-speed record.
    Upgradable* upgradable = nullptr;

    static constexpr float kJetFactor = 1.8f;
    static constexpr float kJetLift = 0.2f;

    Character() = default;
    ~Character() override;

    static void Describe(eng::TypeBuilder<Character>& b);

    void InitializePlayerComponent() override;
    // Top speed from the record; also ends a running jetpack boost's extra speed.
    void SetSpeed();
    float GetSpeed() const { return _speed; }
    // On the joystick's release.
    void StopPlayer();
    void EnableJet();
    void DisableJet();

    void Update(float dt) override;

    eng::Joystick* GetJoystick() const { return _joystick; }
    float ExternalAngle() const { return _externalAngle; }

  private:
    float RecordSpeed() const;

    eng::Joystick* _joystick = nullptr;
    eng::CharacterMotor* _controller = nullptr;
    AnimationsController* _animationsController = nullptr;
    float _externalAngle = 0;
    float _speed = 0;
    float _yPos = 0;
    eng::Connection _released, _speedChanged;
};
