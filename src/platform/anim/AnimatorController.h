#pragma once
// The data of an animator: parameters, states and transitions. A shared asset loaded from
// content/assets/anim/*.json:
//
//   {"type": "AnimatorController", "defaultState": "Idle",
//    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Hit", "type": "Trigger"}],
//    "states": [{"name": "Idle", "length": 2}, {"name": "Walk", "length": 0.8, "speedParameter": "Speed"},
//               {"name": "Hit", "length": 1, "events": [{"time": 0.45, "function": "Punch"}]}],
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater",
//                     "threshold": 0.1}]}]}
//
// Animators address states and parameters by StableHash(name). The lookup tables are built on first use;
// code that edits the lists afterwards calls Rebuild().
#include <cstdint>
#include <string>
#include <vector>

#include "AnimatorParameter.h"
#include "AnimatorState.h"
#include "AnimatorTransition.h"
#include "platform/core/Asset.h"

namespace eng {

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    static void Describe(TypeBuilder<AnimatorController>& b);

    struct Condition {
        int parameter;  // index into parameters
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        float duration;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
        int firstCondition, conditionCount;  // range in Tables::conditions
    };
    // Everything an animator needs per frame, by index: no string work and no search on the hot path.
    struct Tables {
        std::vector<std::int32_t> stateHashes;
        std::vector<int> stateSpeedParameter;      // -1: none
        std::vector<std::vector<int>> eventOrder;  // per state, event indices by time
        std::vector<std::int32_t> parameterHashes;
        std::vector<Transition> transitions;
        std::vector<Condition> conditions;
        int defaultState = -1;
        unsigned version = 0;  // bumped by every rebuild
    };
    // Builds the tables when they are missing or the lists changed size.
    const Tables& Prepared() const;
    void Rebuild() const;

    int StateIndex(std::int32_t hash) const;      // -1 when unknown
    int ParameterIndex(std::int32_t hash) const;  // -1 when unknown
    const AnimatorState* FindState(std::int32_t hash) const;

  private:
    mutable Tables _tables;
    mutable bool _built = false;
    mutable std::size_t _builtSizes[3] = {};
};

}  // namespace eng
