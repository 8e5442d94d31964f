#pragma once
// Scripted input: JSON lines replayed by time, in any mode.
//   {"t": 1.5, "stick": [0, 1]}    stick axes until changed; "stick": null lets go
//   {"t": 2, "key": "S"}           a key tap; {"t": 2, "key": "W", "down": true} holds until "down": false
//   {"t": 3, "tap": [270, 480]}    pointer down and up at screen pixels
//   {"t": 3, "pointer": "down", "at": [270, 480]}   and "move", "up": drags
//   {"t": 4, "pause": true}        application paused (false: resumed)
//   {"t": 9, "quit": true}         ends the run
// One event a line; a field the line's kind does not take, a second kind, a value of the wrong type or a
// number out of its range is an error naming the line. Files are read up to 16 MiB.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace eng {
class Engine;
}

struct TimelineEvent {
    enum class Kind {
        Stick,
        StickRelease,
        KeyTap,
        KeyDown,
        KeyUp,
        Tap,
        PointerDown,
        PointerMove,
        PointerUp,
        Pause,
        Quit
    };
    double t = 0;
    Kind kind = Kind::Stick;
    eng::Vec2 value;
    eng::Key key = eng::Key::None;
    bool flag = false;
};

class InputTimeline {
  public:
    // Returns an error naming the file, line and field, or nothing.
    std::optional<std::string> Load(const std::string& path);
    std::optional<std::string> LoadText(const std::string& text, const std::string& label);
    // Applies every event due by `now` (seconds since the run started) to the engine.
    void Apply(double now, eng::Engine& engine);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<TimelineEvent>& Events() const { return _events; }

  private:
    std::vector<TimelineEvent> _events;
    std::size_t _next = 0;
    std::vector<TimelineEvent> _pendingUps;  // second half of taps, delivered a frame later
};
