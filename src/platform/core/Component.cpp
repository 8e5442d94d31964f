#include "Component.h"

#include "Engine.h"
#include "GameObject.h"
#include "RoutineScheduler.h"

namespace eng {

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene* Component::scene() const {
    return _gameObject ? _gameObject->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_started && Engine::Exists()) Engine::Get().UpdateTicking(*this);
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    Scene* s = _gameObject->GetScene();
    if (s && s->IsBuilding()) return;
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
        if (!_started) Engine::Get().QueueStart(*this);
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Get().routines().Start(*_gameObject, this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Get().routines().Stop(id);
}

void Component::DestroySelf() {
    Engine::Get().ScheduleDestroy(*this);
}

void Component::StopAllRoutines() {
    Engine::Get().routines().StopStartedBy(*this);
}

}  // namespace eng
