#pragma once
// Holds the game still while any reason asks for it: the settings window is open, or the application is in
// the background (focus lost, window hidden, page hidden). Holding sets the time scale to 0, so game time,
// physics, scaled tweens and routines, animators and walking characters stop, while the interface, whose
// animations run on unscaled time, still answers. The scale in force before comes back when the last reason
// lets go; a scale asked for meanwhile (a scene's start, the speed keys) waits until then.
//
//   GamePause::Of(engine).Hold(GamePause::Reason::Settings);   // ... Release(Reason::Settings)
#include <cstdint>

#include "platform/core/Event.h"

namespace eng {
class Component;
class Engine;
}  // namespace eng

class GamePause {
  public:
    enum class Reason : std::uint8_t { Settings = 1, Background = 2 };

    // Listens to the engine's reports of the application going to the background and coming back.
    explicit GamePause(eng::Engine& engine);
    GamePause(const GamePause&) = delete;
    GamePause& operator=(const GamePause&) = delete;

    static GamePause& Of(eng::Engine& engine);
    static GamePause& Of(const eng::Component& component);

    void Hold(Reason reason);
    void Release(Reason reason);
    bool Paused() const { return _held != 0; }
    bool Holds(Reason reason) const { return (_held & Bit(reason)) != 0; }

    // The scale the game runs at when nothing holds it; set while held, it takes effect on the release.
    void SetTimeScale(float scale);
    float TimeScale() const;

  private:
    static std::uint8_t Bit(Reason reason) { return static_cast<std::uint8_t>(reason); }

    eng::Engine& _engine;
    std::uint8_t _held = 0;
    float _scale = 1;  // the scale to come back to, while held
    eng::Connection _onApplicationPause;
};
