#include "ai/BaseAI.h"

#include <algorithm>
#include <string>

#include "common/CrowdSpacing.h"
#include "common/ObjectExtensionMethods.h"
#include "common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/tween/Tweens.h"
#include "world/PointView.h"

namespace {

ICharacterAnimations* FindAnimations(const eng::GameObject& root) {
    return root.GetComponentInChildren<ICharacterAnimations>(true);
}

}  // namespace

void BaseAI::Init() {
    BaseView::Init();
    if (characterType != CharacterType::Car) {
        if (!_animationsController) _animationsController = FindAnimations(gameObject());
        if (_animationsController) _animationsController->Setup();
    }
    _agent = gameObject().GetComponentInChildren<eng::NavAgent>(true);
    // The per-frame step below moves the body; the agent only turns it and closes the last gap.
    if (_agent) _agent->SetDrivesBody(false);
    _state = CharacterState::Idle;
    _speed = 1;
    _stoppingDistance = 0.01f;
    // People take up room on the walks; cars keep to their own road.
    if (characterType != CharacterType::Car)
        if (eng::Engine* e = engine()) CrowdSpacing::Of(*e).Join(gameObject(), kBodyRadius);
}

void BaseAI::Reset() {
    _callback = nullptr;
    TargetPoint = nullptr;
    CurrentPoint = nullptr;
    Stop();
    BaseView::Reset();
}

void BaseAI::SetState(CharacterState state) {
    CharacterState old = _state;
    _state = state;
    if (characterType == CharacterType::Car) return;
    // The animator's speed follows the state's number over 0.2 s.
    _stateTween.Kill();
    _stateTween = eng::tween::Value(eng::TweenEngine::Of(*this), static_cast<float>(old),
                                    static_cast<float>(state), 0.2f,
                                    [this](float v) {
                                        if (_animationsController) _animationsController->SetSpeed(v);
                                    })
                      .SetLink(gameObject());
}

void BaseAI::GoTo(std::function<void()> callback, PointView* targetPoint, CharacterState state) {
    if (!targetPoint) {
        eng::Log::Error("Target is null");
        return;
    }
    SetState(state);
    _callback = std::move(callback);
    TargetPoint = targetPoint;
    TargetPoint->SetReserved(true);
    // Freeing may be the head of a queue: the whole forward shift runs inside this call.
    if (CurrentPoint) CurrentPoint->FreePoint();
    CurrentPoint = nullptr;
    SetAgentEnabled(true);
    SetAgentDestination(targetPoint->transform().Position());
    if (_agent) _agent->SetSpeed(_speed);
}

void BaseAI::Stop() {
    SetState(CharacterState::Idle);
    if (_agent) {
        if (_agent->Enabled()) _agent->ResetPath();
        _agent->SetEnabled(false);
    }
    if (TargetPoint) {
        TargetPoint->SetItem(this);
        CurrentPoint = TargetPoint;
        SetRotation(TargetPoint->transform().Rotation());
        if (_animationsController) _animationsController->Animate(TargetPoint->AnimationHash(), 0);
    }
    if (_agent) SetPosition(_agent->transform().Position());
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (_agent) _agent->SetSpeed(0);
    // Last, so the callback may start the next walk at once.
    if (callback) callback();
}

void BaseAI::FreePoints() {
    // Standing on its target, the character frees that point once: a second free would shift a queue again
    // and drop the next character from its line while it walks to the head.
    PointView* current = CurrentPoint;
    PointView* target = TargetPoint;
    if (current) current->FreePoint();
    if (target && target != current) target->FreePoint();
}

void BaseAI::FreeLastPoint() {
    // Forgotten before the point's event runs, so whatever the event starts sees a character without points.
    PointView* target = TargetPoint;
    PointView* current = CurrentPoint;
    TargetPoint = nullptr;
    CurrentPoint = nullptr;
    if (target) target->SetReserved(false);
    if (current) current->FreePoint();
}

void BaseAI::ForceMoveTo(eng::GameObject* target) {
    bool wasEnabled = _agent && _agent->Enabled();
    SetAgentEnabled(false);
    if (target) {
        SetPosition(target->transform().Position());
        SetRotation(target->transform().Rotation());
    }
    SetAgentEnabled(wasEnabled);
}

void BaseAI::SetupCharacter(CharacterType type) {
    const VisualAIConfig* config = nullptr;
    for (const VisualAIConfig& c : ViewConfigs) {
        if (c.CharacterType == type) {
            config = &c;
            break;
        }
    }
    if (type == CharacterType::Special) ObjectExtensionMethods::Activate(vip);
    characterType = type;
    for (const VisualAIConfig& c : ViewConfigs)
        for (eng::GameObject* model : c.ModelObject) ObjectExtensionMethods::Deactivate(model);
    if (!config) {
        eng::Log::Warning(std::string("No look for character kind ") + ToString(type) + " on " +
                          gameObject().Name());
        return;
    }
    if (config->ModelObject.empty()) return;
    int index = Random::Of(*this).Range(0, static_cast<int>(config->ModelObject.size()));
    ObjectExtensionMethods::Activate(config->ModelObject[static_cast<std::size_t>(index)]);
}

void BaseAI::SetCarryOn() {
    if (_animationsController) _animationsController->SetCarry(true);
}

void BaseAI::SetCarryOff() {
    if (_animationsController) _animationsController->SetCarry(false);
}

void BaseAI::SetSpeed(float speed) {
    _speed = speed;
    if (_agent) _agent->SetSpeed(speed);
}

void BaseAI::SetStopDistance(float stopDistance, bool defaultValue) {
    _stoppingDistance = defaultValue ? 0.01f : stopDistance;
}

void BaseAI::SetAgentEnabled(bool enabled) {
    if (_agent) _agent->SetEnabled(enabled);
}

void BaseAI::SetAgentDestination(eng::Vec3 destination) {
    if (_agent) _agent->SetDestination(destination);
}

void BaseAI::SetPosition(eng::Vec3 position) {
    transform().SetPosition(position);
}

void BaseAI::ChangePosition(eng::Vec3 offset) {
    transform().SetPosition(transform().Position() + offset);
}

void BaseAI::SetRotation(eng::Quat rotation) {
    transform().SetRotation(rotation);
}

void BaseAI::UpdateMovement(float deltaTime) {
    if (_state == CharacterState::Idle || !_agent) return;
    float remaining = eng::Distance(_agent->transform().Position(), _agent->Destination());
    if (_stoppingDistance > remaining) Stop();
    // Read after Stop: unless the arrival started a new walk, the agent's speed is now 0.
    eng::Vec3 position = transform().Position();
    eng::Vec3 direction = _agent->SteeringTarget() - position;
    float length = direction.Length();
    direction = length > 0.00001f ? direction / length : eng::Vec3::Zero();
    eng::Vec3 offset = direction * (_agent->Speed() * deltaTime);
    // Within one step of the destination the agent closes the gap itself.
    if (remaining <= offset.Length()) return;
    if (characterType != CharacterType::Car)
        offset += CrowdSpacing::Of(RunningEngine())
                      .Aside(gameObject(), offset, remaining, offset.Length() * kAsideShare);
    ChangePosition(offset);
}

void BaseAI::UpdateRotation(float deltaTime) {
    if (_state == CharacterState::Idle || !_agent || !_agent->Enabled()) return;
    eng::Transform& body = _agent->transform();
    eng::Vec3 target = _agent->SteeringTarget();
    if (eng::Distance(body.Position(), target) <= 0.01f) return;
    eng::Quat look = eng::Quat::LookRotation(target - body.Position());
    body.SetRotation(eng::Slerp(body.Rotation(), look, std::min(1.0f, deltaTime * _rotationSpeed)));
}
