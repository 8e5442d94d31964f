#pragma once
// Scripted input: JSON lines replayed by time, in any mode.
//   {"t": 1.5, "stick": [0, 1]}    stick axes until changed; "stick": null lets go
//   {"t": 2, "key": "S"}           a key tap; {"t": 2, "key": "W", "down": true} holds until "down": false
//   {"t": 3, "tap": [270, 480]}    pointer down and up at screen pixels
//   {"t": 3, "pointer": "down", "at": [270, 480]}   and "move", "up": drags
//   {"t": 4, "pause": true}        application paused (false: resumed)
//   {"t": 9, "quit": true}         ends the run
// Goals, which hold the timeline: its clock stands still from a goal's time until the goal is met, so the
// lines after it count their seconds from then.
//   {"t": 3, "walk_to": "pad_saw"}                the worker walks onto the object by the stick alone
//   {"t": 9, "tap_button": "map_open_button"}     a tap at the interface element's centre once it shows
//   {"t": 9, "wait_until": "bought pad_saw"}      until the condition holds (see GoalCondition.h)
// Each takes "timeout" in seconds (defaults 60, 10 and 300): a goal not met by then fails the run with a
// message naming the line. Names are looked up once the goal's time has come, in the scene then running.
// One event a line; a field the line's kind does not take, a second kind, a value of the wrong type or a
// number out of its range is an error naming the line. Files are read up to 16 MiB.
#include <optional>
#include <string>
#include <vector>

#include "GoalCondition.h"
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
        Quit,
        WalkTo,
        TapButton,
        WaitUntil
    };
    double t = 0;
    Kind kind = Kind::Stick;
    eng::Vec2 value;
    eng::Key key = eng::Key::None;
    bool flag = false;
    // Goals: the object named (walk_to, tap_button) or the condition (wait_until), and the time allowed.
    std::string target;
    GoalCondition condition;
    double timeout = 0;
    // Where the line stands in its file, for messages.
    int line = 0;

    bool IsGoal() const { return kind == Kind::WalkTo || kind == Kind::TapButton || kind == Kind::WaitUntil; }
};

// How a step of a goal went.
struct GoalProgress {
    enum class State { Running, Met, Failed };
    State state = State::Running;
    std::string problem;  // when failed: what was wrong, such as "no object 'pad_sw' in scene Map0"

    static GoalProgress Running() { return {}; }
    static GoalProgress Met() { return {State::Met, {}}; }
    static GoalProgress Failed(std::string why) { return {State::Failed, std::move(why)}; }
};

// Runs a timeline's goals: the side that knows the game (the worker, the pads, the windows).
class ITimelineGoals {
  public:
    virtual ~ITimelineGoals() = default;
    // A goal's time has come; it runs from the next Step.
    virtual void Begin(const TimelineEvent& goal) = 0;
    // Once a frame in the input phase while the goal runs, the first time in the frame it began.
    virtual GoalProgress Step(eng::Engine& engine) = 0;
    // The goal's time ran out: let go of whatever it held (the stick).
    virtual void Cancel(eng::Engine& engine) = 0;
    // How far the goal got, for the message when its time runs out ("the worker stands 3.2 from it").
    virtual std::string Status() const { return {}; }
};

class InputTimeline {
  public:
    // Returns an error naming the file, line and field, or nothing.
    std::optional<std::string> Load(const std::string& path);
    std::optional<std::string> LoadText(const std::string& text, const std::string& label);
    // Who runs the goal lines; without one a goal line fails the run when its time comes.
    void SetGoals(ITimelineGoals* goals) { _goals = goals; }
    // Applies every event due by `now` (seconds since the run started) to the engine, and runs the goal
    // in progress. After a failure nothing more is applied.
    void Apply(double now, eng::Engine& engine);
    bool Finished() const { return _next >= _events.size() && !_goalRunning; }
    const std::vector<TimelineEvent>& Events() const { return _events; }
    // Why the run must stop: a goal that failed or was not met in time, naming the file and line.
    const std::optional<std::string>& Failure() const { return _failure; }

  private:
    // Runs the current goal one step; true once it is met (the timeline goes on).
    bool StepGoal(double now, eng::Engine& engine);
    std::string Where(const TimelineEvent& e) const;

    std::vector<TimelineEvent> _events;
    std::size_t _next = 0;
    std::vector<TimelineEvent> _pendingUps;  // second half of taps, delivered a frame later
    std::string _label;
    ITimelineGoals* _goals = nullptr;
    bool _goalRunning = false;
    double _goalStarted = 0;
    // Seconds the timeline's clock stood still for goals: a line of time t applies at t + _held.
    double _held = 0;
    std::optional<std::string> _failure;
};
