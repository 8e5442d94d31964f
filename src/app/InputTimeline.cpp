/*
 * Loads a script of timed events, one JSON object a line, and plays it into the engine's input.
 * Loading checks the lines and sorts the events by time; Apply, called in each frame's input
 * phase, sends those that have come due. A goal event blocks the events behind it until the goal
 * runner reports it met, and the delay it caused shifts the later ones. The first failure stops
 * the script until another load. The goal runner must be set before a goal falls due, or that goal
 * fails.
 */
#include "InputTimeline.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFile.h"

using json = nlohmann::json;

namespace {

constexpr std::size_t kMaxTimelineBytes = 16 * eng::kMiB;
// A timeline longer than this (about four months of play) is a typing error.
constexpr double kMaxSeconds = 1e7;
// Screen pixels; far beyond any screen, and small enough to stay exact in a float.
constexpr double kMaxPixels = 1e5;

// The event kinds, each with the fields a line of its kind may hold besides "t".
struct KindFields {
    // The kind's word is also the name of the field that holds its value, as in {"t": 1, "key":
    // "S"}. Extra fields are those allowed, not always optional: a pointer line must have "at",
    // while "down" and "timeout" may be left out.
    const char* kind;
    std::vector<const char*> extra;
};
// A kind added here needs its own branch in LoadText, because a name no branch matches falls
// through to the goals and is read as wait_until.
const KindFields kKinds[] = {{"stick", {}},
                             {"key", {"down"}},
                             {"tap", {}},
                             {"pointer", {"at"}},
                             {"pause", {}},
                             {"quit", {}},
                             {"walk_to", {"timeout"}},
                             {"tap_button", {"timeout"}},
                             {"wait_until", {"timeout"}}};

// Seconds a goal may take unless its line says otherwise: a walk across the largest map, a window's opening,
// a few minutes of play.
constexpr double kWalkTimeout = 60, kTapTimeout = 10, kWaitTimeout = 300;
// Object ids are short names; a longer one is a slip (a pasted line).
constexpr std::size_t kMaxIdLength = 200;

std::string KindList() {
    std::string names;
    for (const auto& k : kKinds) names += std::string(names.empty() ? "" : ", ") + k.kind;
    return names;
}

// The type is tested first because get<double> throws on a value that is not a number. Both bounds
// are included.
bool IsNumberIn(const json& v, double lo, double hi) {
    return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

std::optional<eng::Vec2> ReadPair(const json& v, double lo, double hi) {
    // The size test must precede the indexing: reading past the end of a const JSON array is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !IsNumberIn(v[0], lo, hi) || !IsNumberIn(v[1], lo, hi))
        return std::nullopt;
    return eng::Vec2{v[0].get<float>(), v[1].get<float>()};
}

std::optional<eng::Vec2> ReadPixels(const json& v) {
    return ReadPair(v, -kMaxPixels, kMaxPixels);
}

}  // namespace

std::optional<std::string> InputTimeline::Load(const std::string& path) {
    std::string text, error;
    if (!eng::ReadTextFile(path, kMaxTimelineBytes, text, error))
        return (path.empty() ? std::string("the input timeline") : path) + ": " + error;
    return LoadText(text, path);
}

std::optional<std::string> InputTimeline::LoadText(const std::string& text, const std::string& label) {
    // The playing state is reset too, so one timeline can be loaded again and starts from its
    // first event. After an error the list holds the events before the bad line, unsorted, and is
    // not fit to play.
    _events.clear();
    _next = 0;
    _pendingUps.clear();
    _label = label;
    _goalRunning = false;
    _held = 0;
    _failure.reset();
    std::size_t begin = 0;
    int number = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // an editor.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string where = label + ":" + std::to_string(number) + ": ";
        json j;
        eng::JsonFault fault;
        if (!eng::ParseJson(line, j, fault, 4)) {
            return where + "not valid JSON at column " + std::to_string(fault.column) + ": " + fault.what;
        }
        if (!j.is_object())
            return where + "expected one JSON object a line, such as {\"t\": 1, \"key\": \"S\"}";

        // Exactly one kind a line, and only the fields that kind knows.
        const KindFields* kind = nullptr;
        // The search goes on after a match, since that is how a line with two kinds is caught.
        for (const auto& k : kKinds) {
            if (!j.contains(k.kind)) continue;
            if (kind) return where + "holds both '" + kind->kind + "' and '" + k.kind + "': one event a line";
            kind = &k;
        }
        if (!kind) return where + "expected one of the fields " + KindList();
        for (auto& [key, value] : j.items()) {
            (void)value;
            bool known = key == "t" || key == kind->kind;
            for (const char* extra : kind->extra) known = known || key == extra;
            if (!known) {
                std::string allowed = "t, " + std::string(kind->kind);
                for (const char* extra : kind->extra) allowed += std::string(", ") + extra;
                return where + "unknown field '" + key + "' for a '" + kind->kind + "' line (it takes " +
                       allowed + ")";
            }
        }

        if (!j.contains("t") || !IsNumberIn(j["t"], 0, kMaxSeconds))
            return where + "field 't': expected seconds from 0 to " +
                   std::to_string(static_cast<long>(kMaxSeconds));
        TimelineEvent e;
        e.t = j["t"].get<double>();
        e.line = number;
        const json& v = j[kind->kind];
        std::string field = std::string("field '") + kind->kind + "': ";
        std::string_view name = kind->kind;
        if (name == "stick") {
            // null becomes a release, which is not the same as [0, 0]: that sets a centred stick.
            if (v.is_null()) {
                e.kind = TimelineEvent::Kind::StickRelease;
            } else {
                auto p = ReadPair(v, -1, 1);
                if (!p) return where + field + "expected [x, y] with each in [-1, 1], or null";
                e.kind = TimelineEvent::Kind::Stick;
                e.value = *p;
            }
        } else if (name == "key") {
            if (!v.is_string()) return where + field + "expected a key name such as \"S\" or \"F11\"";
            auto k = eng::KeyFromName(v.get<std::string>());
            if (!k) return where + field + "unknown key '" + v.get<std::string>() + "'";
            e.key = *k;
            e.kind = TimelineEvent::Kind::KeyTap;
            // Without "down" the key is tapped; true only presses it and false only releases it,
            // so a held key takes two lines.
            if (j.contains("down")) {
                if (!j["down"].is_boolean()) return where + "field 'down': expected true or false";
                e.kind = j["down"].get<bool>() ? TimelineEvent::Kind::KeyDown : TimelineEvent::Kind::KeyUp;
            }
        } else if (name == "tap") {
            auto p = ReadPixels(v);
            if (!p) return where + field + "expected [x, y] in screen pixels";
            e.kind = TimelineEvent::Kind::Tap;
            e.value = *p;
        } else if (name == "pointer") {
            // A value that is not a string becomes "" and ends in the message below, where get
            // would throw.
            std::string phase = v.is_string() ? v.get<std::string>() : "";
            if (phase == "down")
                e.kind = TimelineEvent::Kind::PointerDown;
            else if (phase == "move")
                e.kind = TimelineEvent::Kind::PointerMove;
            else if (phase == "up")
                e.kind = TimelineEvent::Kind::PointerUp;
            else
                return where + field + "expected \"down\", \"move\" or \"up\"";
            // The position is required for "up" as well, since the release is sent with it.
            auto p = j.contains("at") ? ReadPixels(j["at"]) : std::nullopt;
            if (!p) return where + "field 'at': expected [x, y] in screen pixels";
            e.value = *p;
        } else if (name == "pause") {
            if (!v.is_boolean()) return where + field + "expected true or false";
            e.kind = TimelineEvent::Kind::Pause;
            e.flag = v.get<bool>();
        } else if (name == "quit") {
            // A line that does not quit would do nothing; "no" or false is a slip, not a wish to go on.
            if (!v.is_boolean() || !v.get<bool>()) return where + field + "expected true";
            e.kind = TimelineEvent::Kind::Quit;
        } else {
            // The three goals share this branch: the value is kept as the target, and they differ
            // in their default timeout and in the parsing of a condition.
            if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > kMaxIdLength)
                return where + field +
                       (name == "wait_until" ? "expected a condition such as \"bought pad_saw\""
                                             : "expected an object id such as \"pad_saw\"");
            e.target = v.get<std::string>();
            if (name == "walk_to") {
                e.kind = TimelineEvent::Kind::WalkTo;
                e.timeout = kWalkTimeout;
            } else if (name == "tap_button") {
                e.kind = TimelineEvent::Kind::TapButton;
                e.timeout = kTapTimeout;
            } else {
                e.kind = TimelineEvent::Kind::WaitUntil;
                e.timeout = kWaitTimeout;
                if (auto error = ParseGoalCondition(e.target, e.condition)) return where + field + *error;
            }
            if (j.contains("timeout")) {
                const json& limit = j["timeout"];
                // IsNumberIn lets 0 through, so it is excluded separately.
                if (!IsNumberIn(limit, 0, kMaxSeconds) || limit.get<double>() <= 0)
                    return where + "field 'timeout': expected seconds above 0, at most " +
                           std::to_string(static_cast<long>(kMaxSeconds));
                e.timeout = limit.get<double>();
            }
        }
        _events.push_back(e);
    }
    // Lines may stand in any order of time. The sort is stable so that events with equal times
    // keep their order in the file, such as a pointer's down before its up.
    std::stable_sort(_events.begin(), _events.end(), [](auto& a, auto& b) { return a.t < b.t; });
    return std::nullopt;
}

// For goal events only. The name is found by the kind's distance from WalkTo, so WalkTo, TapButton
// and WaitUntil must stay next to each other in the enum, in the order of kNames.
std::string InputTimeline::Where(const TimelineEvent& e) const {
    static const char* const kNames[] = {"walk_to", "tap_button", "wait_until"};
    const char* name = kNames[static_cast<int>(e.kind) - static_cast<int>(TimelineEvent::Kind::WalkTo)];
    return _label + ":" + std::to_string(e.line) + ": " + name + " '" + e.target + "': ";
}

// Advances the running goal by one frame and returns true only when it is met and the script may
// go on; false means it is still running or has set _failure.
bool InputTimeline::StepGoal(double now, eng::Engine& engine) {
    // Apply has already moved _next past the goal, and it stays there while the goal runs.
    const TimelineEvent& goal = _events[_next - 1];
    GoalProgress progress = _goals->Step(engine);
    if (progress.state == GoalProgress::State::Failed) {
        _failure = Where(goal) + progress.problem;
        _goalRunning = false;
        return false;
    }
    if (progress.state == GoalProgress::State::Running) {
        // The limit counts from the frame the goal began, not from its own t: begun at 12 with a
        // timeout of 10, it fails in the first frame at 22 or later. The 1e-9 absorbs rounding in
        // the summed frame times.
        if (now - _goalStarted + 1e-9 < goal.timeout) return false;
        // Asked before the goal is cancelled, so that the message can tell how it stood.
        std::string status = _goals->Status();
        _goals->Cancel(engine);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", goal.timeout);
        _failure =
            Where(goal) + "not met within " + seconds + " s" + (status.empty() ? "" : " (" + status + ")");
        _goalRunning = false;
        return false;
    }
    // Met: the clock goes on from the goal's own time.
    _goalRunning = false;
    // A goal at t 5 met at 9 makes the hold 4, so an event at t 6 plays at 10, one second after
    // the goal as written. The hold never shrinks, even when the time slack in Apply let a goal
    // begin a hair early.
    _held = std::max(_held, now - goal.t);
    return true;
}

void InputTimeline::Apply(double now, eng::Engine& engine) {
    eng::InputState& in = engine.input();
    // A tap's release goes out one call after its press. It comes before the failure test, so a
    // script that fails right after a tap still lifts the pointer.
    for (auto& up : _pendingUps) in.PushPointer({eng::PointerPhase::Up, up.value, 0});
    _pendingUps.clear();
    if (_failure) return;
    // While a goal is unmet nothing behind it is sent, however long overdue.
    if (_goalRunning && !StepGoal(now, engine)) return;
    // Everything due goes out in the same frame, in order. The slack is for summed frame times:
    // sixty steps of 1/60 can add up to a hair below 1, and an event at t 1 should not slip to the
    // next frame.
    while (_next < _events.size() && _events[_next].t + _held <= now + 1e-9) {
        const TimelineEvent& e = _events[_next++];
        if (e.IsGoal()) {
            if (!_goals) {
                _failure = Where(e) + "goals need the game running (this run has none)";
                return;
            }
            _goals->Begin(e);
            _goalRunning = true;
            _goalStarted = now;
            // The first step is taken in the frame the goal begins, so a goal that already holds
            // costs no frame and the events behind it can follow at once.
            if (!StepGoal(now, engine)) return;
            continue;
        }
        switch (e.kind) {
            case TimelineEvent::Kind::Stick:
                in.SetExternalStick(e.value);
                break;
            case TimelineEvent::Kind::StickRelease:
                in.SetExternalStick(std::nullopt);
                break;
            case TimelineEvent::Kind::KeyTap:
                in.TapKey(e.key);
                break;
            case TimelineEvent::Kind::KeyDown:
                in.PressKey(e.key);
                break;
            case TimelineEvent::Kind::KeyUp:
                in.ReleaseKey(e.key);
                break;
            case TimelineEvent::Kind::Tap:
                in.PushPointer({eng::PointerPhase::Down, e.value, 0});
                in.SetPointerPosition(e.value);
                // The release waits for the next Apply; sent now, press and release would fall in
                // one frame.
                _pendingUps.push_back(e);
                break;
            case TimelineEvent::Kind::PointerDown:
                in.PushPointer({eng::PointerPhase::Down, e.value, 0});
                in.SetPointerPosition(e.value);
                break;
            case TimelineEvent::Kind::PointerMove:
                in.PushPointer({eng::PointerPhase::Move, e.value, 0});
                in.SetPointerPosition(e.value);
                break;
            case TimelineEvent::Kind::PointerUp:
                in.PushPointer({eng::PointerPhase::Up, e.value, 0});
                in.SetPointerPosition(std::nullopt);
                break;
            case TimelineEvent::Kind::Pause:
                engine.NotifyApplicationPause(e.flag);
                break;
            case TimelineEvent::Kind::Quit:
                // The loop is not left here, so events due in the same frame after the quit are
                // still sent.
                engine.RequestQuit();
                break;
            case TimelineEvent::Kind::WalkTo:
            case TimelineEvent::Kind::TapButton:
            case TimelineEvent::Kind::WaitUntil:
                break;  // run above
        }
    }
}
