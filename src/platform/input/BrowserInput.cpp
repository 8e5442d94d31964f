/*
 * Queues touch, mouse and key callbacks as records and replays them in order when Apply runs.
 * Presses and releases are first checked against the held keys, touches and button, so a press
 * already held or a release without a press leaves no record. That held state outlives Apply,
 * which clears only the records. ReleaseAll queues the missing releases from it, and they reach
 * the input state with the next Apply.
 */
#include "BrowserInput.h"

#include <algorithm>

namespace eng {

namespace {
// Records kept between two frames before moves start to be dropped; presses and releases are always kept.
constexpr std::size_t kRecordBudget = 256;
}  // namespace

// The arithmetic needs Key to number A to Z, Num0 to Num9 and F1 to F12 consecutively: "KeyS"
// gives A + 18. Codes without a match give nullopt, and BrowserInput::Key ignores them.
std::optional<Key> KeyFromBrowserCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
    // Reads one or two digits: "F11" takes n through 1 to 11 and gives F1 + 10, while "F0" and
    // "F13" give nothing.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return std::nullopt;
    }
    if (code == "ArrowUp") return Key::Up;
    if (code == "ArrowDown") return Key::Down;
    if (code == "ArrowLeft") return Key::Left;
    if (code == "ArrowRight") return Key::Right;
    if (code == "Space") return Key::Space;
    if (code == "Enter" || code == "NumpadEnter") return Key::Enter;
    if (code == "Escape") return Key::Escape;
    if (code == "Tab") return Key::Tab;
    if (code == "Backspace") return Key::Backspace;
    return std::nullopt;
}

BrowserInput::BrowserInput() {
    // These sizes spare reallocations in ordinary use. They are not limits: presses and releases
    // can grow the records past the budget.
    _records.reserve(kRecordBudget);
    _touches.reserve(10);
    _heldKeys.reserve(16);
}

void BrowserInput::Push(const Record& r) {
    if (_records.size() >= kRecordBudget && (r.kind == Kind::PointerMove || r.kind == Kind::PointerHover)) {
        // A flood of moves between two frames: the newest position of a pointer is what matters, as long as
        // it is still the same press.
        for (auto it = _records.rbegin(); it != _records.rend(); ++it) {
            // Key records carry pointer 0 like the mouse, so their kind is checked too; otherwise
            // a key press would end the search for an earlier mouse move.
            if (it->pointer != r.pointer || it->kind == Kind::KeyDown || it->kind == Kind::KeyUp) continue;
            if (it->kind == r.kind) {
                it->css = r.css;
                return;
            }
            // The pointer's latest record is a press, a release or the other kind of move, so this
            // position belongs after it and gets a record of its own.
            break;
        }
    }
    _records.push_back(r);
}

int BrowserInput::PointerFor(long touch) const {
    for (const auto& t : _touches)
        if (t.touch == touch) return t.pointer;
    return -1;
}

void BrowserInput::TouchStart(long touch, Vec2 css) {
    if (PointerFor(touch) >= 0) return;  // already down: a repeated start changes nothing
    int pointer = _nextTouchPointer++;
    // Touch ids run from 1 to 1000000 and then start over at 1, because 0 is the mouse.
    if (_nextTouchPointer > 1000000) _nextTouchPointer = 1;
    _touches.push_back({touch, pointer, css});
    Push({Kind::PointerDown, pointer, css});
}

void BrowserInput::TouchMove(long touch, Vec2 css) {
    for (auto& t : _touches) {
        if (t.touch != touch) continue;
        t.last = css;
        Push({Kind::PointerMove, t.pointer, css});
        return;
    }
}

void BrowserInput::TouchEnd(long touch, Vec2 css) {
    int pointer = PointerFor(touch);
    if (pointer < 0) return;
    std::erase_if(_touches, [touch](const Touch& t) { return t.touch == touch; });
    Push({Kind::PointerUp, pointer, css});
}

void BrowserInput::MouseDown(int button, Vec2 css) {
    _mouseLast = css;
    if (button != 0 || _mouseDown) return;
    _mouseDown = true;
    Push({Kind::PointerDown, 0, css});
}

void BrowserInput::MouseMove(Vec2 css) {
    _mouseLast = css;
    Push({_mouseDown ? Kind::PointerMove : Kind::PointerHover, 0, css});
}

void BrowserInput::MouseUp(int button, Vec2 css) {
    _mouseLast = css;
    if (button != 0 || !_mouseDown) return;
    _mouseDown = false;
    Push({Kind::PointerUp, 0, css});
}

void BrowserInput::Key(std::string_view code, bool down, bool repeat) {
    auto key = KeyFromBrowserCode(code);
    if (!key) return;
    bool held = std::find(_heldKeys.begin(), _heldKeys.end(), *key) != _heldKeys.end();
    if (down) {
        // The repeat flag matters after ReleaseAll: a key still physically down may keep
        // repeating, and it must not count as held again until it is pressed anew.
        if (repeat || held) return;
        _heldKeys.push_back(*key);
        Push({Kind::KeyDown, 0, {}, *key});
    } else {
        if (!held) return;
        std::erase(_heldKeys, *key);
        Push({Kind::KeyUp, 0, {}, *key});
    }
}

void BrowserInput::ReleaseAll() {
    // The member function Key hides the type of the same name here, hence eng::Key.
    for (eng::Key k : _heldKeys) Push({Kind::KeyUp, 0, {}, k});
    _heldKeys.clear();
    if (_mouseDown) {
        _mouseDown = false;
        Push({Kind::PointerUp, 0, _mouseLast});
    }
    for (const auto& t : _touches) Push({Kind::PointerUp, t.pointer, t.last});
    _touches.clear();
}

void BrowserInput::Apply(InputState& input, float cssToPixels) {
    for (const Record& r : _records) {
        // One factor scales the whole batch: at a ratio of 2, CSS position 100 becomes drawable
        // position 200.
        Vec2 p{r.css.x * cssToPixels, r.css.y * cssToPixels};
        switch (r.kind) {
            case Kind::KeyDown:
                input.PressKey(r.key);
                break;
            case Kind::KeyUp:
                input.ReleaseKey(r.key);
                break;
            case Kind::PointerHover:
                // A hover only updates the position; no pointer event is pushed, since no button
                // is down.
                input.SetPointerPosition(p);
                break;
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp: {
                input.SetPointerPosition(p);
                PointerPhase phase = r.kind == Kind::PointerDown ? PointerPhase::Down
                                     : r.kind == Kind::PointerUp ? PointerPhase::Up
                                                                 : PointerPhase::Move;
                input.PushPointer({phase, p, r.pointer});
                break;
            }
        }
    }
    _records.clear();
}

}  // namespace eng
