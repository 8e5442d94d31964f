#pragma once
// The little a renderer needs to pose a primitive character: which motion, how far into it, and how much of
// it shows while a cross-fade from the previous motion runs.
#include <cstdint>
#include <string_view>

namespace eng {

struct AnimatorPose {
    std::string_view state;  // empty when nothing plays
    std::int32_t stateHash = 0;
    float phase = 0;                 // 0..1 within the current pass
    float weight = 1;                // share of `state`; the previous state shows with 1 - weight
    std::string_view previousState;  // empty unless a cross-fade runs
    std::int32_t previousHash = 0;
    float previousPhase = 0;
};

}  // namespace eng
