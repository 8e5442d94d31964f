#pragma once
// A transition the animator takes by itself when its conditions on the parameters hold.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

template <class T>
class TypeBuilder;

enum class AnimatorConditionMode : std::int32_t {
    If = 0,     // bool or trigger set
    IfNot = 1,  // bool clear
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEqual = 5
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void Describe(TypeBuilder<AnimatorCondition>& b);
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.1f;                      // cross-fade, as a fraction of the destination's length
    // With an exit time the transition waits until the source has played that much of its length (loops
    // count on: 1.5 is one and a half passes).
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // only matters for transitions from any state

    static void Describe(TypeBuilder<AnimatorTransition>& b);
};

}  // namespace eng
