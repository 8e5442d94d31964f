#pragma once
// The conditions a timeline can wait for, as written on a "wait_until" line:
//   "bought ID"         the area pad ID has been paid in full
//   "shown ID"          the object ID is shown (active in the scene); "hidden ID" the opposite
//   "open ID"           the window ID is open; "closed ID" the opposite
//   "count ID >= N"     the container on ID (or the first one under it) holds at least N items (also <=, ==)
//   "balance >= N"      the soft balance (also <=, ==)
//   "level >= N"        the level of the map in play (also <=, ==)
//   "scene N"           the scene of build index N is running
// The words are checked when the line is read; the ids only once the scene they name is running.
#include <optional>
#include <string>

struct GoalCondition {
    enum class Kind { Bought, Shown, Hidden, Open, Closed, Count, Balance, Level, Scene };
    enum class Compare { AtLeast, AtMost, Equal };
    Kind kind = Kind::Scene;
    std::string id;  // the object named, for the kinds that name one
    Compare compare = Compare::AtLeast;
    long number = 0;

    bool Holds(long value) const {
        return compare == Compare::AtLeast  ? value >= number
               : compare == Compare::AtMost ? value <= number
                                            : value == number;
    }
};

// The condition of `text`, or an error saying what a condition looks like.
std::optional<std::string> ParseGoalCondition(const std::string& text, GoalCondition& out);
