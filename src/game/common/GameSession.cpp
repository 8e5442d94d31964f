#include "common/GameSession.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

GameSession& GameSession::Of(eng::Engine&) {
    static GameSession session;
    return session;
}

GameSession& GameSession::Of(const eng::Component&) {
    return Of(eng::Engine::Get());
}
