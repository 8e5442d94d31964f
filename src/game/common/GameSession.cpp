/*
 * Looks the session up as an engine service; a component goes through its running engine.
 */
#include "common/GameSession.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

GameSession& GameSession::Of(eng::Engine& engine) {
    return engine.Service<GameSession>();
}

GameSession& GameSession::Of(const eng::Component& component) {
    return Of(component.RunningEngine());
}
