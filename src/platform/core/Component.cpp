/*
 * Carries a component's requests to the engine running its object's scene, and delivers OnEnable
 * and OnDisable when its own flag changes. The path is component, object, engine, looked up afresh
 * on each call. Where no engine is found, stops and destroys do nothing, a routine start logs a
 * warning and returns 0, and RunningEngine throws.
 */
#include "Component.h"

#include <stdexcept>
#include <string>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "RoutineScheduler.h"

namespace eng {

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene* Component::scene() const {
    return _gameObject ? _gameObject->GetScene() : nullptr;
}
Engine* Component::engine() const {
    return _gameObject ? _gameObject->engine() : nullptr;
}
RoutineFrames* detail::FramesOf(const Component& component) {
    Engine* e = component.engine();
    return e ? &e->routines().frames() : nullptr;
}

Engine& Component::RunningEngine() const {
    if (Engine* e = engine()) return *e;
    throw std::logic_error("'" + (_gameObject ? _gameObject->Path() : std::string("?")) +
                           "' is in no scene an engine runs");
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Comes before the early returns below, since a started component must leave its tick lists
    // even while the scene holds hooks back. One not yet started is in no list.
    if (_started)
        if (Engine* e = engine()) e->UpdateTicking(*this);
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    Scene* s = _gameObject->GetScene();
    if (s && s->HoldsHooks()) return;
    if (enabled && !_enabledCalled) {
        // Set before the hook, so that disabling from inside OnEnable still delivers the matching
        // OnDisable.
        _enabledCalled = true;
        OnEnable();
        if (!_started)
            if (Engine* e = engine()) e->QueueStart(*this);
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    Engine* e = engine();
    if (!e) {
        Log::Warning("routine not started because object '" + _gameObject->Name() +
                     "' is in no running scene");
        return 0;
    }
    return e->routines().Start(*_gameObject, this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Engine* e = engine()) e->routines().Stop(id);
}

void Component::DestroySelf() {
    if (Engine* e = engine()) e->ScheduleDestroy(*this);
}

void Component::StopAllRoutines() {
    if (Engine* e = engine()) e->routines().StopStartedBy(*this);
}

}  // namespace eng
