#pragma once
// Receives the level flow's game events. Nothing is sent for them: the hook stays so the level flow reports
// its events in one place should a back end ever want them.
#include <string>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class EventsAnalytics : public eng::Component {
  public:
    static void GameEvent(TypeOfEvent eventType, const std::string& levelName);
    void Awake() override;
    static void Describe(eng::TypeBuilder<EventsAnalytics>&) {}
};
