/*
 * Translates SDL keyboard, mouse and finger events into key states and pointer phases of an
 * InputState. Apply takes one event at a time, and ReleaseAll ends whatever is still held when the
 * releases may never arrive. The mouse is pointer 0, while each finger on the screen has an entry
 * in _fingers from its down event until it lifts.
 */
#include "SdlInput.h"

namespace eng {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    // SDL's codes for letters are consecutive, so the offset carries over: SDLK_c is 2 past SDLK_a
    // and gives Key::A + 2. This holds only while A to Z stay consecutive in Key; the digits and
    // F1 to F12 below need the same.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

// Only a finger's down event passes create. A motion or release of an unknown finger, such as one
// ReleaseAll has already lifted, gets -1 and Apply drops it.
int SdlInput::PointerIdForFinger(SDL_FingerID finger, bool create) {
    for (auto& f : _fingers)
        if (f.finger == finger) return f.id;
    if (!create) return -1;
    // Touches get small ids of their own; 0 is the mouse.
    _fingers.push_back({finger, _nextFingerId++, {}});
    return _fingers.back().id;
}

bool SdlInput::Apply(const SDL_Event& e, InputState& input, int w, int h) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto key = KeyFromSdl(e.key.keysym.sym);
            if (!key) return true;
            if (e.type == SDL_KEYDOWN)
                input.PressKey(*key);
            else
                input.ReleaseKey(*key);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touch screens also report synthesized mouse events; the finger events carry them already.
            Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
            if (which == SDL_TOUCH_MOUSEID) return true;
            if (e.type == SDL_MOUSEMOTION) {
                Vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                input.SetPointerPosition(p);
                // Without a button held, motion only updates the pointer position; no Move is
                // pushed outside a drag.
                if (_mouseDown) input.PushPointer({PointerPhase::Move, p, 0});
                _mouseLast = p;
                return true;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            input.SetPointerPosition(p);
            _mouseLast = p;
            // The _mouseDown checks keep Down and Up paired: a release that comes after ReleaseAll
            // pushes no second Up.
            if (e.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
                _mouseDown = true;
                input.PushPointer({PointerPhase::Down, p, 0});
            } else if (e.type == SDL_MOUSEBUTTONUP && _mouseDown) {
                _mouseDown = false;
                input.PushPointer({PointerPhase::Up, p, 0});
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL reports finger positions as fractions of the window, so 0.5 across a width of
            // 540 becomes 270.
            Vec2 p{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
            int id = PointerIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            input.SetPointerPosition(p);
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            input.PushPointer({phase, p, id});
            // Kept so that ReleaseAll can lift the finger where it was last seen.
            for (auto& f : _fingers)
                if (f.id == id) f.last = p;
            if (phase == PointerPhase::Up)
                std::erase_if(_fingers, [id](const Finger& f) { return f.id == id; });
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::ReleaseAll(InputState& input) {
    // Releases each key whether held or not. A new key must be placed before Count to be covered.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) input.ReleaseKey(static_cast<Key>(k));
    if (_mouseDown) {
        _mouseDown = false;
        input.PushPointer({PointerPhase::Up, _mouseLast, 0});
    }
    for (auto& f : _fingers) input.PushPointer({PointerPhase::Up, f.last, f.id});
    _fingers.clear();
}

}  // namespace eng
