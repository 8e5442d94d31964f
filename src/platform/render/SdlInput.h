#pragma once
// Turns SDL events into the engine's input state. Internal to the window.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Input.h"

namespace eng {

class Engine;

std::optional<Key> KeyFromSdl(SDL_Keycode code);

class SdlInput {
  public:
    // Applies one event. Returns false for events it leaves to the caller (window events).
    bool Apply(const SDL_Event& event, InputState& input, int windowWidth, int windowHeight);
    // Lifts every held key and pointer, e.g. when the window loses focus and would never see the releases.
    void ReleaseAll(InputState& input);

  private:
    int PointerIdForFinger(SDL_FingerID finger, bool create);
    struct Finger {
        SDL_FingerID finger;
        int id;
        Vec2 last;
    };
    std::vector<Finger> _fingers;
    bool _mouseDown = false;
    Vec2 _mouseLast;
    int _nextFingerId = 1;
};

}  // namespace eng
