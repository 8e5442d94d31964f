/*
 * Turns the controller's designer lists, which refer to each other by name, into tables of hashes
 * and indices that Animator can use every frame. Prepared builds them on first use and again when
 * a list changes size, and the lookups go through it. Each rebuild raises a version number, by
 * which a bound Animator learns that its indices and values need refreshing.
 */
#include "AnimatorController.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& b) {
    b.Field("time", &AnimationEvent::time).Range(0, 1).Field("function", &AnimationEvent::function);
}

// The length range starts above zero because playback divides by length.
void AnimatorState::Describe(TypeBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Range(0.001, 3600)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Range(-100, 100)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("events", &AnimatorState::events);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& b) {
    b.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& b) {
    b.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("duration", &AnimatorTransition::duration)
        .Range(0, 3600)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .AtLeast(0)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& b) {
    b.Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState);
}

const AnimatorController::Tables& AnimatorController::Prepared() const {
    if (!_built || _builtSizes[0] != states.size() || _builtSizes[1] != parameters.size() ||
        _builtSizes[2] != transitions.size())
        Rebuild();
    return _tables;
}

// Builds into a local and moves it in at the end, so the old tables stay whole until the new ones
// are ready. Hash lists keep the order of the designer lists, so an index found in one is valid in
// the other. Parameters come before states, which look up their speed parameters.
void AnimatorController::Rebuild() const {
    Tables t;
    t.version = _tables.version + 1;
    auto label = [this] { return AssetPath().empty() ? std::string("animator controller") : AssetPath(); };

    for (auto& p : parameters) t.parameterHashes.push_back(StableHash(p.name));
    // Returns the first match, so with duplicate names the later parameter cannot be reached by
    // name.
    auto paramIndex = [&t](const std::string& name) {
        auto it = std::find(t.parameterHashes.begin(), t.parameterHashes.end(), StableHash(name));
        return it == t.parameterHashes.end() ? -1 : static_cast<int>(it - t.parameterHashes.begin());
    };
    for (auto& s : states) {
        t.stateHashes.push_back(StableHash(s.name));
        int speedParam = s.speedParameter.empty() ? -1 : paramIndex(s.speedParameter);
        if (!s.speedParameter.empty() &&
            (speedParam < 0 || parameters[speedParam].type != AnimatorParameterType::Float)) {
            Log::Warning(label() + ": state '" + s.name + "' has no float parameter '" + s.speedParameter +
                         "'");
            // -1 makes Animator::Rate use a factor of 1, so the state still plays at its own
            // speed.
            speedParam = -1;
        }
        t.stateSpeedParameter.push_back(speedParam);
        std::vector<int> order(s.events.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices rather than the events themselves. Times 0.5, 0.2, 0.5 give the order 1,
        // 0, 2; events at equal times keep their list order.
        std::stable_sort(order.begin(), order.end(),
                         [&s](int a, int b) { return s.events[a].time < s.events[b].time; });
        t.eventOrder.push_back(std::move(order));
    }
    auto stateIndex = [&t](const std::string& name) {
        auto it = std::find(t.stateHashes.begin(), t.stateHashes.end(), StableHash(name));
        return it == t.stateHashes.end() ? -1 : static_cast<int>(it - t.stateHashes.begin());
    };
    // An empty name means the first state. The result is -1 only when there are no states, and an
    // Animator then plays nothing.
    t.defaultState = states.empty() ? -1 : (defaultState.empty() ? 0 : stateIndex(defaultState));
    if (t.defaultState < 0 && !states.empty()) {
        Log::Warning(label() + ": no default state '" + defaultState + "', using the first");
        t.defaultState = 0;
    }

    for (auto& tr : transitions) {
        Transition c{};
        // -1 stands for any state here, but stateIndex also returns it for an unknown name.
        c.from = tr.from.empty() ? -1 : stateIndex(tr.from);
        c.to = stateIndex(tr.to);
        c.duration = tr.duration;
        c.hasExitTime = tr.hasExitTime;
        c.exitTime = tr.exitTime;
        c.toSelf = tr.canTransitionToSelf;
        // All conditions share one flat list. After transitions with 2 and 1 conditions, the next
        // one starts at 3.
        c.firstCondition = static_cast<int>(t.conditions.size());
        // Testing the name as well keeps a misspelt source state from turning into a transition
        // from any state.
        bool ok = c.to >= 0 && (tr.from.empty() || c.from >= 0);
        for (auto& cond : tr.conditions) {
            int p = paramIndex(cond.parameter);
            if (p < 0) ok = false;
            t.conditions.push_back({p, cond.mode, cond.threshold});
        }
        c.conditionCount = static_cast<int>(tr.conditions.size());
        // Without a condition or an exit time it would fire every frame.
        if (c.conditionCount == 0 && !c.hasExitTime) ok = false;
        if (!ok) {
            Log::Warning(label() + ": transition '" + tr.from + "' -> '" + tr.to +
                         "' names an unknown state or parameter, or has no condition; ignored");
            // Removes the conditions just added, including those with parameter -1.
            // Animator::TryTransitions indexes with the stored numbers unchecked, so none of these
            // may remain.
            t.conditions.resize(static_cast<std::size_t>(c.firstCondition));
            continue;
        }
        t.transitions.push_back(c);
    }

    _tables = std::move(t);
    _built = true;
    _builtSizes[0] = states.size();
    _builtSizes[1] = parameters.size();
    _builtSizes[2] = transitions.size();
}

// Calls Prepared first, so the index fits the present tables. An unknown hash gives -1.
int AnimatorController::StateIndex(std::int32_t hash) const {
    const Tables& t = Prepared();
    for (std::size_t i = 0; i < t.stateHashes.size(); ++i)
        if (t.stateHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::int32_t hash) const {
    const Tables& t = Prepared();
    for (std::size_t i = 0; i < t.parameterHashes.size(); ++i)
        if (t.parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the states list and is valid only until that list is changed.
const AnimatorState* AnimatorController::FindState(std::int32_t hash) const {
    int i = StateIndex(hash);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

}  // namespace eng
