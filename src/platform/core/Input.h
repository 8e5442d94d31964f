#pragma once
// Raw input of one frame: keys, the joystick axes and pointer events. Devices (window, timelines) write it;
// the game and the interface layer read it.
#include <optional>
#include <string_view>
#include <vector>

#include "Math.h"

namespace eng {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);  // "S", "F11", "Up", "Space"... (case-insensitive)

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels, origin top-left
    int id = 0;
};

class InputState {
  public:
    // Start of a frame: pressed/released edges and pointer events of the last frame are forgotten.
    void BeginFrame();

    void PressKey(Key key);
    void ReleaseKey(Key key);
    // A press and release within one frame (timeline taps of a key).
    void TapKey(Key key);
    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _down[Index(key)]; }
    bool GetKeyUp(Key key) const { return _up[Index(key)]; }

    // Axes from a scripted or external stick, each in [-1, 1]; combined with keys by the joystick.
    void SetExternalStick(std::optional<Vec2> stick) { _externalStick = stick; }
    std::optional<Vec2> ExternalStick() const { return _externalStick; }
    // Arrow keys and WASD as axes.
    Vec2 KeyAxes() const;

    void PushPointer(PointerEvent e) { _pointer.push_back(e); }
    const std::vector<PointerEvent>& PointerEvents() const { return _pointer; }
    std::optional<Vec2> PointerPosition() const { return _pointerPos; }
    void SetPointerPosition(std::optional<Vec2> p) { _pointerPos = p; }

  private:
    static int Index(Key k) { return static_cast<int>(k); }
    bool _held[static_cast<int>(Key::Count)] = {};
    bool _down[static_cast<int>(Key::Count)] = {};
    bool _up[static_cast<int>(Key::Count)] = {};
    std::optional<Vec2> _externalStick;
    std::vector<PointerEvent> _pointer;
    std::optional<Vec2> _pointerPos;
    std::vector<Key> _releaseNext;
};

}  // namespace eng
