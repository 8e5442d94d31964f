#pragma once
// JSON text to a document, with limits: nesting deeper than a bound is refused (no unbounded recursion
// while building objects or writing them out), and every fault, a number too large for a double included,
// is reported with its line and column instead of escaping as an exception.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

struct JsonFault {
    int line = 0, column = 0;  // 1-based; 0 when the fault has no place
    std::string what;          // "syntax error: unexpected '}'", "the number '1e400' is out of range"...
    // "line 3, column 7: <what>"
    std::string Describe() const;
};

inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; on a fault leaves `out` null, fills `fault` and returns false.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault, int maxDepth = kMaxJsonDepth);

}  // namespace eng
