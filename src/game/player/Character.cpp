/*
 * Moves the player's worker from joystick input and applies the speed boost to it.
 * InitializePlayerComponent gathers the joystick, motor, animation wrapper and camera heading that
 * Update relies on; without a joystick Update does nothing. The top speed comes from the upgrade
 * record and is read again whenever that record is upgraded. Update never sets the speed back to
 * zero, which is left to the joystick's release event.
 */
#include "player/Character.h"

#include <cmath>

#include "common/CrowdSpacing.h"
#include "common/GameSession.h"
#include "economy/Upgradable.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterMotor.h"
#include "player/AnimationsController.h"

void Character::Describe(eng::TypeBuilder<Character>& b) {
    b.Field("maxSpeed", &Character::maxSpeed)
        .Range(0, 1000)
        .Field("externalAxis", &Character::externalAxis)
        .Field("jet", &Character::jet)
        .Field("normal", &Character::normal)
        .Field("jetpack", &Character::jetpack)
        .Field("graphics", &Character::graphics)
        .Field("upgradable", &Character::upgradable);
}

Character::~Character() = default;

// A record with start 3 and increment 0.5 gives 4 at level 2. Without a record the current
// maxSpeed comes back unchanged.
float Character::RecordSpeed() const {
    return upgradable ? upgradable->StartLevelCount + upgradable->IncrementOnLevel * upgradable->Level
                      : maxSpeed;
}

void Character::InitializePlayerComponent() {
    GameSession::Of(*this).inputBlocked = false;
    // Walkers step round the worker instead of through him.
    CrowdSpacing::Of(RunningEngine()).Join(gameObject(), kBodyRadius);
    _joystick = nullptr;

    if (eng::Scene* s = scene()) {
        auto sticks = s->FindAll<eng::Joystick>(true);
        if (!sticks.empty()) _joystick = sticks.front();
    }
    // A joystick of the worker's own scene is preferred; one enabled elsewhere in the engine is
    // taken only when the scene has none.
    if (!_joystick && !eng::Joystick::Enabled(RunningEngine()).empty())
        _joystick = eng::Joystick::Enabled(RunningEngine()).front();
    _released = _joystick ? _joystick->OnRelease.Add(this, &Character::StopPlayer) : eng::Connection{};

    _controller = gameObject().GetComponent<eng::CharacterMotor>();
    _animationsController = gameObject().GetComponentInChildren<AnimationsController>(true);
    if (_animationsController) _animationsController->Setup();

    // The heading is read once here, so a later turn of the axis object does not change the
    // steering.
    _externalAngle = externalAxis ? externalAxis->transform().EulerAngles().y : 0;

    _speedChanged = upgradable ? upgradable->OnUpgrade.Add(this, &Character::SetSpeed) : eng::Connection{};
    maxSpeed = RecordSpeed();

    // One step along the facing lets the motor settle the worker against the scene before play.
    eng::Vec3 step = transform().Forward() * (RunningEngine().time().deltaTime * maxSpeed);
    if (_controller)
        _controller->Move(step);
    else
        transform().SetPosition(transform().Position() + step);
    // Recorded after the settling step, because Update holds the worker at this height from then
    // on.
    _yPos = transform().Position().y;
}

void Character::SetSpeed() {
    maxSpeed = RecordSpeed();
}

void Character::StopPlayer() {
    _speed = 0;
    if (_animationsController) _animationsController->SetSpeed(0);
}

void Character::EnableJet() {
    // The factor applies to the current speed and the lift to the current position, so each call
    // needs its own DisableJet before the next. A speed of 5 becomes 9, but a second call in a row
    // would make it 16.2 and raise the body by 0.4 in all.
    maxSpeed *= kJetFactor;
    if (jet) jet->SetActive(true);
    if (_animationsController && jetpack) _animationsController->SetController(jetpack);
    if (graphics) {
        auto& t = graphics->transform();
        t.SetLocalPosition(t.LocalPosition() + eng::Vec3::Up() * kJetLift);
    }
}

void Character::DisableJet() {
    if (_animationsController && normal) _animationsController->SetController(normal);
    // With a record set, the speed is read afresh instead of being divided by the factor, so a
    // level gained during the boost counts.
    maxSpeed = RecordSpeed();
    if (jet) jet->SetActive(false);
    if (graphics) {
        auto& t = graphics->transform();
        t.SetLocalPosition(t.LocalPosition() - eng::Vec3::Up() * kJetLift);
    }
}

void Character::Update(float dt) {
    if (GameSession::Of(*this).inputBlocked || !_joystick) return;
    eng::Vec2 axes = _joystick->Axes();
    const float h = axes.x, v = axes.y;
    // A stick at rest leaves the speed alone: the release event zeroes it.
    if (h * h + v * v < 1e-10f) return;

    // The stick's deflection scales the speed: at a top speed of 4, (0, 0.5) walks at 2 and (0.6,
    // 0.8) at the full 4.
    _speed = std::sqrt(h * h + v * v) * maxSpeed;
    if (_animationsController) _animationsController->SetSpeed(_speed);

    // Passing h before v measures the angle from straight up, clockwise: up (0, 1) is 0 degrees
    // and right (1, 0) is 90. With a camera heading of 45, pushing right turns the worker to 135.
    const float heading = std::atan2(h, v) * eng::kRad2Deg + _externalAngle;
    transform().SetRotation(eng::Quat::Euler({0, heading, 0}));

    // The rotation has to be set before this line, since the step follows the new facing.
    eng::Vec3 step = transform().Forward() * (dt * _speed);
    if (_controller)
        _controller->Move(step);
    else
        transform().SetPosition(transform().Position() + step);

    // The move may have changed the height, for instance over an edge in the scene; only x and z
    // of the result are kept.
    eng::Vec3 p = transform().Position();
    p.y = _yPos;
    transform().SetPosition(p);
}
