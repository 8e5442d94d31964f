#pragma once
// The browser's touches, mouse and keys turned into the engine's input state. The page's event callbacks
// record what happened between two frames; the Input phase applies it, so the frame sees the same kind of
// input a desktop window gives (touches get small pointer ids of their own, 0 is the mouse). Positions are
// recorded in CSS pixels and applied in drawable pixels, which differ by the device pixel ratio.
//
//   input.TouchStart(touch.identifier, {touch.targetX, touch.targetY});   // in the page's callbacks
//   input.Apply(engine.input(), drawableWidth / cssWidth);                 // in the Input phase
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace eng {

// The engine's key for a KeyboardEvent.code ("KeyS", "Digit1", "ArrowUp", "F11", "Space"...).
std::optional<Key> KeyFromBrowserCode(std::string_view code);

class BrowserInput {
  public:
    BrowserInput();

    void TouchStart(long touch, Vec2 css);
    void TouchMove(long touch, Vec2 css);
    // Lifted or cancelled.
    void TouchEnd(long touch, Vec2 css);
    // Only the main (left) button drags the stick.
    void MouseDown(int button, Vec2 css);
    void MouseMove(Vec2 css);
    void MouseUp(int button, Vec2 css);
    // Held keys repeat in the browser; only the first press counts.
    void Key(std::string_view code, bool down, bool repeat);
    // Lifts every held key, touch and button (the page lost focus and will not see their releases).
    void ReleaseAll();

    // Writes the recorded input into the frame's state and forgets it.
    void Apply(InputState& input, float cssToPixels);

    std::size_t Pending() const { return _records.size(); }
    int HeldTouches() const { return static_cast<int>(_touches.size()); }

  private:
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerHover, KeyDown, KeyUp };
    struct Record {
        Kind kind;
        int pointer = 0;
        Vec2 css;
        eng::Key key = eng::Key::None;
    };
    struct Touch {
        long touch;
        int pointer;
        Vec2 last;
    };
    void Push(const Record& r);
    int PointerFor(long touch) const;

    std::vector<Record> _records;
    std::vector<Touch> _touches;
    std::vector<eng::Key> _heldKeys;
    bool _mouseDown = false;
    Vec2 _mouseLast;
    int _nextTouchPointer = 1;
};

}  // namespace eng
