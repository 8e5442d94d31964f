/*
 * Reads the text of one wait condition into a GoalCondition, or returns a message showing the form
 * expected. The text is split at whitespace, the first word picks a rule, and the rule fixes how
 * many words follow and what each may be. Ids are stored as written, without a look at the game.
 */
#include "GoalCondition.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

// Counts and balances beyond this are typing errors, and it keeps every comparison exact.
constexpr long kMaxNumber = 1000000000;

const char* const kForms =
    "expected one of \"bought ID\", \"shown ID\", \"hidden ID\", \"open ID\", \"closed ID\", "
    "\"count ID >= N\", \"balance >= N\", \"level >= N\", \"scene N\" (comparisons: >=, <=, ==)";

// The word must be used up to its end: "3" passes, while "3x", "+3" and "-1" fail.
bool ReadNumber(const std::string& word, long& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && p == end && out >= 0 && out <= kMaxNumber;
}

bool ReadCompare(const std::string& word, GoalCondition::Compare& out) {
    if (word == ">=")
        out = GoalCondition::Compare::AtLeast;
    else if (word == "<=")
        out = GoalCondition::Compare::AtMost;
    else if (word == "==")
        out = GoalCondition::Compare::Equal;
    else
        return false;
    return true;
}

}  // namespace

std::optional<std::string> ParseGoalCondition(const std::string& text, GoalCondition& out) {
    std::istringstream in(text);
    std::vector<std::string> w;
    // Operators must stand apart: "balance >= 5" gives three words, but "balance>=5" is one word
    // and ends as an unknown condition.
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty()) return std::string("empty condition: ") + kForms;
    const std::string& verb = w[0];
    // Clears what an earlier parse left, such as an id or number this kind does not set.
    out = GoalCondition{};
    struct Named {
        const char* word;
        GoalCondition::Kind kind;
    };
    // These kinds take an id and nothing else, so an id with a space in it cannot be written.
    for (Named n : {Named{"bought", GoalCondition::Kind::Bought}, Named{"shown", GoalCondition::Kind::Shown},
                    Named{"hidden", GoalCondition::Kind::Hidden}, Named{"open", GoalCondition::Kind::Open},
                    Named{"closed", GoalCondition::Kind::Closed}}) {
        if (verb != n.word) continue;
        if (w.size() != 2) return "'" + verb + "' takes one object id, as in \"" + verb + " pad_saw\"";
        out.kind = n.kind;
        out.id = w[1];
        return std::nullopt;
    }
    const std::string number = "a whole number from 0 to " + std::to_string(kMaxNumber);
    if (verb == "count") {
        // The word count is tested first, so w[2] and w[3] exist when they are read. "count box >=
        // 3" stores the id box, AtLeast and 3.
        if (w.size() != 4 || !ReadCompare(w[2], out.compare))
            return std::string("'count' reads \"count ID >= N\" (or <=, ==)");
        if (!ReadNumber(w[3], out.number)) return "'count': expected " + number + ", got '" + w[3] + "'";
        out.kind = GoalCondition::Kind::Count;
        out.id = w[1];
        return std::nullopt;
    }
    if (verb == "balance" || verb == "level") {
        if (w.size() != 3 || !ReadCompare(w[1], out.compare))
            return "'" + verb + "' reads \"" + verb + " >= N\" (or <=, ==)";
        if (!ReadNumber(w[2], out.number))
            return "'" + verb + "': expected " + number + ", got '" + w[2] + "'";
        out.kind = verb == "balance" ? GoalCondition::Kind::Balance : GoalCondition::Kind::Level;
        return std::nullopt;
    }
    if (verb == "scene") {
        if (w.size() != 2 || !ReadNumber(w[1], out.number))
            return std::string("'scene' reads \"scene N\" with N a scene build index");
        out.kind = GoalCondition::Kind::Scene;
        return std::nullopt;
    }
    return "unknown condition '" + verb + "': " + kForms;
}
