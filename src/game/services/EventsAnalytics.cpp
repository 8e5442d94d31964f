#include "services/EventsAnalitycs.h"

#include "platform/core/Engine.h"

void EventsAnalitycs::GameEvent(TypeOfEvent, const std::string&) {}

void EventsAnalitycs::Awake() {
    eng::Engine::Get().DontDestroyOnLoad(gameObject());
}
