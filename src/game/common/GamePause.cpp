/*
 * Keeps one bit per reason to pause and swaps the engine's time scale for 0 while any bit is set.
 */
#include "common/GamePause.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

GamePause::GamePause(eng::Engine& engine) : _engine(engine) {
    _onApplicationPause = engine.onApplicationPause.Add([this](bool background) {
        if (background)
            Hold(Reason::Background);
        else
            Release(Reason::Background);
    });
}

GamePause& GamePause::Of(eng::Engine& engine) {
    return engine.Service<GamePause>();
}

GamePause& GamePause::Of(const eng::Component& component) {
    return Of(component.RunningEngine());
}

void GamePause::Hold(Reason reason) {
    // Only the first hold saves the scale; a second would save the 0 set here and the game would
    // stay frozen.
    if (_held == 0) {
        _scale = _engine.time().timeScale;
        _engine.time().timeScale = 0;
    }
    _held |= Bit(reason);
}

void GamePause::Release(Reason reason) {
    // Without this, a release with no hold before it would overwrite the running scale with an old
    // one.
    if (!Holds(reason)) return;
    _held &= static_cast<std::uint8_t>(~Bit(reason));
    if (_held == 0) _engine.time().timeScale = _scale;
}

void GamePause::SetTimeScale(float scale) {
    if (Paused())
        _scale = scale;
    else
        _engine.time().timeScale = scale;
}

float GamePause::TimeScale() const {
    return Paused() ? _scale : _engine.time().timeScale;
}
