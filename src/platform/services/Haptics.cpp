#include "Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {
struct State {
    int count = 0;
    float lastStrength = 0, lastSeconds = 0;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    bool subsystems = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::Pulse(float strength, float seconds) {
    State& s = S();
    s.count += 1;
    s.lastStrength = strength;
    s.lastSeconds = seconds;
    float k = std::clamp(strength, 0.0f, 1.0f);
    auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f + 0.5f);
    if (s.haptic) {
        SDL_HapticRumblePlay(s.haptic, k, ms);
    } else if (s.controller) {
        auto level = static_cast<Uint16>(k * 65535.0f);
        SDL_GameControllerRumble(s.controller, level, level, ms);
    }
}

int Haptics::PulseCount() {
    return S().count;
}
float Haptics::LastStrength() {
    return S().lastStrength;
}
float Haptics::LastSeconds() {
    return S().lastSeconds;
}
void Haptics::ResetCount() {
    S().count = 0;
    S().lastStrength = S().lastSeconds = 0;
}

bool Haptics::OpenDevice() {
    State& s = S();
    if (HasDevice()) return true;
    if (!s.subsystems) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return false;
        s.subsystems = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            s.haptic = h;
        else
            SDL_HapticClose(h);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !s.haptic && !s.controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE)
            s.controller = c;
        else
            SDL_GameControllerClose(c);
    }
    return HasDevice();
}

void Haptics::CloseDevice() {
    State& s = S();
    if (s.haptic) SDL_HapticClose(s.haptic);
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.haptic = nullptr;
    s.controller = nullptr;
    if (s.subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    s.subsystems = false;
}

bool Haptics::HasDevice() {
    return S().haptic || S().controller;
}

}  // namespace eng
