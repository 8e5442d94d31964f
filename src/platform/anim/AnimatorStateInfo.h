#pragma once
// What an animator reports about a state it plays. The name views the controller's own text: keep it no
// longer than the controller stays unchanged.
#include <cstdint>
#include <string_view>

#include "platform/core/Hash.h"

namespace eng {

struct AnimatorStateInfo {
    bool valid = false;  // false when nothing plays (no controller, no states)
    std::int32_t nameHash = 0;
    std::string_view name;
    float normalizedTime = 0;  // loops count on: 2.25 is a quarter into the third pass
    float length = 0;          // seconds at speed 1
    float speed = 0;           // the state's own speed times its speed parameter
    bool loop = false;

    bool IsName(std::string_view stateName) const { return valid && nameHash == StableHash(stateName); }
    // Position within the current pass, 0..1 (1 at the end of a finished one-shot state).
    float Phase() const {
        if (!loop) return normalizedTime < 1 ? normalizedTime : 1;
        return normalizedTime - static_cast<float>(static_cast<long long>(normalizedTime));
    }
};

}  // namespace eng
