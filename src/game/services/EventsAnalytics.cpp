/*
 * Discards the game events and keeps its object across scene loads.
 */
#include "services/EventsAnalytics.h"

#include "platform/core/Engine.h"

void EventsAnalytics::GameEvent(TypeOfEvent, const std::string&) {}

void EventsAnalytics::Awake() {
    RunningEngine().DontDestroyOnLoad(gameObject());
}
