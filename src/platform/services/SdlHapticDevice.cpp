// Rumble through SDL: a haptic device, else a game controller that can rumble.
#include <SDL.h>

#include "HapticDevice.h"

namespace eng::haptic_device {
namespace {
// The process's one device: Open looks for a controller only when it holds no haptic device. The
// flag records a successful subsystem start that Close must undo.
struct Device {
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    bool subsystems = false;
};
Device& D() {
    static Device d;
    return d;
}
}  // namespace

bool Open() {
    Device& d = D();
    // SDL counts subsystem starts, so repeated opens must start them only once to match the single
    // quit in Close.
    if (!d.subsystems) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return false;
        d.subsystems = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !d.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Playing a rumble needs a successful rumble init, so a device that fails either step is
        // closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            d.haptic = h;
        else
            SDL_HapticClose(h);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !d.haptic && !d.controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE)
            d.controller = c;
        else
            SDL_GameControllerClose(c);
    }
    return IsOpen();
}

void Close() {
    Device& d = D();
    // Devices are closed before their subsystems quit, and the cleared fields make a second Close
    // harmless.
    if (d.haptic) SDL_HapticClose(d.haptic);
    if (d.controller) SDL_GameControllerClose(d.controller);
    d.haptic = nullptr;
    d.controller = nullptr;
    if (d.subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    d.subsystems = false;
}

bool IsOpen() {
    return D().haptic || D().controller;
}

void Rumble(float strength, unsigned milliseconds) {
    Device& d = D();
    if (d.haptic) {
        SDL_HapticRumblePlay(d.haptic, strength, milliseconds);
    } else if (d.controller) {
        // Strength must already be in 0..1, as Haptics::Pulse clamps it: 0.5 gives 32767, while
        // more than 1 would not fit 16 bits.
        auto level = static_cast<Uint16>(strength * 65535.0f);
        SDL_GameControllerRumble(d.controller, level, level, milliseconds);
    }
}

}  // namespace eng::haptic_device
