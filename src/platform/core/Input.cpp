/*
 * Turns key presses and releases into per-frame state: held keys last until released, while the
 * down and up edges last until the next BeginFrame. BeginFrame therefore has to run before a
 * frame's new input is fed in, or it would erase those edges. Key names are matched through one
 * table that serves both directions.
 */
#include "Input.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {
// Indexed by the numeric value of Key, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "None", "A",  "B",    "C",    "D",     "E",     "F",     "G",      "H",   "I",         "J",  "K",
    "L",    "M",  "N",    "O",    "P",     "Q",     "R",     "S",      "T",   "U",         "V",  "W",
    "X",    "Y",  "Z",    "0",    "1",     "2",     "3",     "4",      "5",   "6",         "7",  "8",
    "9",    "Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "Tab", "Backspace", "F1", "F2",
    "F3",   "F4", "F5",   "F6",   "F7",    "F8",    "F9",    "F10",    "F11", "F12"};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(Key::Count) ? kNames[static_cast<std::size_t>(i)] : "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1, so the text "None" yields no key.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (SameText(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

void InputState::BeginFrame() {
    for (auto& d : _down) d = false;
    for (auto& u : _up) u = false;
    _pointer.clear();
    // Must follow the clearing above: a key tapped in one frame shows its up edge in the next, and
    // clearing afterwards would wipe it.
    for (std::size_t i = 0; i < _releaseNext.size(); ++i) ReleaseKey(_releaseNext[i]);
    _releaseNext.clear();
}

void InputState::PressKey(Key key) {
    int i = Index(key);
    // Repeated presses of a held key make no new down edge.
    if (!_held[i]) _down[i] = true;
    _held[i] = true;
}

void InputState::ReleaseKey(Key key) {
    int i = Index(key);
    if (_held[i]) _up[i] = true;
    _held[i] = false;
}

void InputState::TapKey(Key key) {
    PressKey(key);
    _releaseNext.push_back(key);
}

Vec2 InputState::KeyAxes() const {
    Vec2 v;
    if (GetKey(Key::A) || GetKey(Key::Left)) v.x -= 1;
    if (GetKey(Key::D) || GetKey(Key::Right)) v.x += 1;
    if (GetKey(Key::W) || GetKey(Key::Up)) v.y += 1;
    if (GetKey(Key::S) || GetKey(Key::Down)) v.y -= 1;
    // W with D gives (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster. Opposite
    // keys cancel to 0, which skips the division.
    float l = v.Length();
    return l > 1 ? v / l : v;
}

}  // namespace eng
