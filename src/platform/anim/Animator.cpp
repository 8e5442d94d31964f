/*
 * Runs an animator controller's state machine for one object. Calls that read or change parameters
 * and states first go through Bind, which fits the runtime values and the playing state to the
 * controller's current tables. Advance then moves the fade and the current state's time, fires the
 * events passed and finally tests transitions, in that order. State changes asked for by Play,
 * CrossFade or a transition end in Enter, which bumps a serial number; Advance and FireEvents
 * compare it to notice that an event handler switched states.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "AnimatorController.h"
#include "IAnimationEventReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
// One bit per kind lets a single lookup accept several: GetBool passes kBoolBit | kTriggerBit, 4 |
// 8 = 12, and takes either.
constexpr int kFloatBit = 1, kIntBit = 2, kBoolBit = 4, kTriggerBit = 8;

int KindBit(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return kFloatBit;
        case AnimatorParameterType::Int:
            return kIntBit;
        case AnimatorParameterType::Bool:
            return kBoolBit;
        case AnimatorParameterType::Trigger:
            return kTriggerBit;
    }
    // A type outside the enum gives 0, which matches no mask, so ParamIndex reports it as the
    // wrong kind.
    return 0;
}

// The hash overloads pass an empty name, so their warnings can only show the number.
std::string HashText(std::int32_t hash, std::string_view name) {
    return name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
}
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& b) {
    b.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Range(-100, 100);
}

// Same hash as the controller's tables use, so the result can be stored and given to any of the
// hash overloads.
std::int32_t Animator::StringToHash(std::string_view name) {
    return StableHash(name);
}

// ---- controller binding ----

void Animator::SetController(AnimatorController* controller) {
    runtimeAnimatorController = controller;
    Bind();
}

// Cheap when nothing changed, so it is called at the start of nearly every operation. It is const
// because getters need it too, which is why the runtime state is mutable. A new controller pointer
// or a new table version leads to a full rebuild of the values; any running fade is dropped.
void Animator::Bind() const {
    const AnimatorController* c = runtimeAnimatorController;
    // The version catches a controller whose tables were rebuilt under the same pointer, where the
    // old indices may no longer fit.
    if (c == _rt.bound && (!c || c->Prepared().version == _rt.boundVersion)) return;

    // Values and the playing state carry over by name, so the old controller is not read (it may be gone).
    std::vector<Value> old = std::move(_rt.values);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before being
    // refilled.
    _rt.values.clear();
    Playing was = _rt.current;
    _rt.bound = c;
    _rt.current = {};
    _rt.previous = {};
    _rt.fadeElapsed = _rt.fadeDuration = 0;
    // Bumped even when the controller becomes null, so an event loop that is under way stops using
    // the old one.
    ++_rt.serial;
    if (!c) return;

    const AnimatorController::Tables& t = c->Prepared();
    _rt.boundVersion = t.version;
    _rt.values.reserve(c->parameters.size());
    for (std::size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        Value v;
        v.hash = t.parameterHashes[i];
        v.type = p.type;
        // Int parameters live in the float slot, so a fractional default is rounded once here: 2.5
        // starts as 3.
        v.f = p.type == AnimatorParameterType::Int ? std::round(p.defaultFloat) : p.defaultFloat;
        v.b = p.defaultBool;
        // A carried value must match in both hash and type; a parameter that changed from Float to
        // Int starts from its default.
        for (const Value& o : old)
            if (o.hash == v.hash && o.type == v.type) {
                v.f = o.f;
                v.b = o.b;
                break;
            }
        _rt.values.push_back(v);
    }
    // The state is looked up again by hash because its index can differ between controllers. If it
    // was at index 2 with time 3.4 and now sits at index 0, it goes on at 3.4 with index 0. If it
    // is not found, the default state starts at 0 as freshly entered.
    int keep = was.index >= 0 ? c->StateIndex(was.hash) : -1;
    if (keep >= 0) {
        _rt.current = {keep, was.hash, was.time, was.fresh};
    } else if (t.defaultState >= 0) {
        _rt.current = {t.defaultState, t.stateHashes[static_cast<std::size_t>(t.defaultState)], 0, true};
    }
}

// The values and the current state are emptied first so that Bind finds nothing to carry over.
void Animator::Rebind() {
    _rt.current = {};
    _rt.values.clear();
    // Without this, Bind would see the same controller and version and return early, leaving no
    // values at all.
    _rt.bound = nullptr;
    Bind();
}

// ---- parameters ----

void Animator::WarnParameter(std::int32_t hash, std::string_view name, const char* what) const {
    // Both messages share this list, so a hash warned about as the wrong kind is not reported
    // again as missing. Rebind and SetController do not clear it.
    if (std::find(_rt.warnedParameters.begin(), _rt.warnedParameters.end(), hash) !=
        _rt.warnedParameters.end())
        return;
    _rt.warnedParameters.push_back(hash);
    Log::Warning("Animator on '" + gameObject().Path() + "': " + what + " parameter " + HashText(hash, name));
}

// Returns an index into _rt.values, or -1 when nothing usable matches. The index is good only
// until the next Bind that rebuilds the values, so callers use it at once. With no controller it
// returns -1 without a warning.
int Animator::ParamIndex(std::int32_t hash, int kindMask, std::string_view name) const {
    Bind();
    if (!_rt.bound) return -1;
    for (std::size_t i = 0; i < _rt.values.size(); ++i) {
        if (_rt.values[i].hash != hash) continue;
        // The first parameter with the hash decides; the search does not go on to look for another
        // of the right kind.
        if (!(KindBit(_rt.values[i].type) & kindMask)) {
            WarnParameter(hash, name, "wrong kind of");
            return -1;
        }
        return static_cast<int>(i);
    }
    WarnParameter(hash, name, "no");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamIndex(StableHash(name), kFloatBit, name); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetFloat(std::int32_t hash, float value) {
    if (int i = ParamIndex(hash, kFloatBit, {}); i >= 0) _rt.values[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(StableHash(name), kFloatBit, name);
    return i < 0 ? 0.0f : _rt.values[static_cast<std::size_t>(i)].f;
}
float Animator::GetFloat(std::int32_t hash) const {
    int i = ParamIndex(hash, kFloatBit, {});
    return i < 0 ? 0.0f : _rt.values[static_cast<std::size_t>(i)].f;
}

// The value is stored as a float, which holds whole numbers exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParamIndex(StableHash(name), kIntBit, name); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].f = static_cast<float>(value);
}
void Animator::SetInteger(std::int32_t hash, int value) {
    if (int i = ParamIndex(hash, kIntBit, {}); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].f = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParamIndex(StableHash(name), kIntBit, name);
    return i < 0 ? 0 : static_cast<int>(_rt.values[static_cast<std::size_t>(i)].f);
}
int Animator::GetInteger(std::int32_t hash) const {
    int i = ParamIndex(hash, kIntBit, {});
    return i < 0 ? 0 : static_cast<int>(_rt.values[static_cast<std::size_t>(i)].f);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(StableHash(name), kBoolBit, name); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetBool(std::int32_t hash, bool value) {
    if (int i = ParamIndex(hash, kBoolBit, {}); i >= 0) _rt.values[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(StableHash(name), kBoolBit | kTriggerBit, name);
    return i >= 0 && _rt.values[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(std::int32_t hash) const {
    int i = ParamIndex(hash, kBoolBit | kTriggerBit, {});
    return i >= 0 && _rt.values[static_cast<std::size_t>(i)].b;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = ParamIndex(StableHash(name), kTriggerBit, name); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].b = true;
}
void Animator::SetTrigger(std::int32_t hash) {
    if (int i = ParamIndex(hash, kTriggerBit, {}); i >= 0) _rt.values[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(StableHash(name), kTriggerBit, name); i >= 0)
        _rt.values[static_cast<std::size_t>(i)].b = false;
}
void Animator::ResetTrigger(std::int32_t hash) {
    if (int i = ParamIndex(hash, kTriggerBit, {}); i >= 0) _rt.values[static_cast<std::size_t>(i)].b = false;
}

bool Animator::HasParameter(std::int32_t hash) const {
    Bind();
    for (const Value& v : _rt.values)
        if (v.hash == hash) return true;
    return false;
}

// ---- states ----

bool Animator::HasState(std::int32_t hash) const {
    Bind();
    return _rt.bound && _rt.bound->StateIndex(hash) >= 0;
}

// Returns -1 for an unknown state, and callers then change nothing. The warning reads the current
// state's name through _rt.bound, which cannot be null there: Bind clears the current state
// whenever the controller goes away.
int Animator::StateIndexOrWarn(std::int32_t hash, std::string_view name) {
    Bind();
    int i = _rt.bound ? _rt.bound->StateIndex(hash) : -1;
    if (i >= 0) return i;
    if (std::find(_rt.warnedStates.begin(), _rt.warnedStates.end(), hash) == _rt.warnedStates.end()) {
        _rt.warnedStates.push_back(hash);
        std::string keeps =
            _rt.current.index >= 0
                ? "keeps '" + _rt.bound->states[static_cast<std::size_t>(_rt.current.index)].name + "'"
                : "plays nothing";
        Log::Warning("Animator on '" + gameObject().Path() + "': no state " + HashText(hash, name) + ", " +
                     keeps);
    }
    return -1;
}

// Makes a state current at once and ends any fade, even when keepIfSame then leaves the state and
// its time alone. In that case the serial is not bumped and the start events do not fire again.
void Animator::Enter(int index, double time, bool keepIfSame) {
    _rt.previous = {};
    _rt.fadeElapsed = _rt.fadeDuration = 0;
    if (keepIfSame && index == _rt.current.index) return;
    const AnimatorState& s = _rt.bound->states[static_cast<std::size_t>(index)];
    time = std::max(0.0, time);
    // A state that does not loop ends at 1, so a start time of 2.3 becomes 1, while a looping
    // state would start in its third pass.
    if (!s.loop) time = std::min(time, 1.0);
    _rt.current = {index, _rt.bound->Prepared().stateHashes[static_cast<std::size_t>(index)], time, true};
    ++_rt.serial;
}

void Animator::StartFade(int index, float normalizedDuration, double offset, bool allowSelf) {
    if (index == _rt.current.index && !allowSelf) return;
    float seconds =
        std::max(0.0f, normalizedDuration) * _rt.bound->states[static_cast<std::size_t>(index)].length;
    if (seconds <= 0 || _rt.current.index < 0) {
        Enter(index, offset, false);
        return;
    }
    // Copied before Enter, which overwrites the current state and clears the previous one. The
    // fade fields must be set after it for the same reason.
    Playing from = _rt.current;
    Enter(index, offset, false);
    _rt.previous = from;
    _rt.previous.fresh = false;
    _rt.fadeElapsed = 0;
    _rt.fadeDuration = seconds;
}

// A negative time, such as kKeepTime, asks to keep a state that already plays; any other time
// restarts it there, even if it is the same state.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (int i = StateIndexOrWarn(StableHash(stateName), stateName); i >= 0)
        Enter(i, normalizedTime < 0 ? 0.0 : normalizedTime, normalizedTime < 0);
}
void Animator::Play(std::int32_t stateHash, float normalizedTime) {
    if (int i = StateIndexOrWarn(stateHash, {}); i >= 0)
        Enter(i, normalizedTime < 0 ? 0.0 : normalizedTime, normalizedTime < 0);
}
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration,
                         float normalizedTimeOffset) {
    if (int i = StateIndexOrWarn(StableHash(stateName), stateName); i >= 0)
        StartFade(i, normalizedTransitionDuration, normalizedTimeOffset, false);
}
void Animator::CrossFade(std::int32_t stateHash, float normalizedTransitionDuration,
                         float normalizedTimeOffset) {
    if (int i = StateIndexOrWarn(stateHash, {}); i >= 0)
        StartFade(i, normalizedTransitionDuration, normalizedTimeOffset, false);
}

bool Animator::IsInTransition() const {
    Bind();
    return _rt.previous.index >= 0 && _rt.fadeDuration > 0;
}

float Animator::TransitionProgress() const {
    return IsInTransition() ? std::min(1.0f, _rt.fadeElapsed / _rt.fadeDuration) : 1.0f;
}

// Passes per second for a state: speed times its speed parameter, divided by length. Speed 1.5 and
// length 0.5 give 3. Negative products count as 0, so time never runs backwards, and the small
// floor on length prevents division by zero.
double Animator::Rate(int stateIndex) const {
    const AnimatorState& s = _rt.bound->states[static_cast<std::size_t>(stateIndex)];
    int param = _rt.bound->Prepared().stateSpeedParameter[static_cast<std::size_t>(stateIndex)];
    double rate =
        static_cast<double>(s.speed) * (param >= 0 ? _rt.values[static_cast<std::size_t>(param)].f : 1.0f);
    return std::max(0.0, rate) / std::max(1e-4, static_cast<double>(s.length));
}

// Time counts passes, so 2.75 in a looping state is three quarters through the third pass. A state
// that does not loop stays at 1 once it gets there.
double Animator::Step(const Playing& p, float dt) const {
    double t = p.time + static_cast<double>(dt) * Rate(p.index);
    if (!_rt.bound->states[static_cast<std::size_t>(p.index)].loop) t = std::min(t, 1.0);
    return t;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!_rt.bound || p.index < 0) return info;
    const AnimatorState& s = _rt.bound->states[static_cast<std::size_t>(p.index)];
    info.valid = true;
    info.nameHash = p.hash;
    info.name = s.name;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = s.length;
    // Rate is per pass, so multiplying by the same floored length gives back the effective speed:
    // 3 * 0.5 = 1.5. The animator's own speed is not included.
    info.speed = static_cast<float>(Rate(p.index) * std::max(1e-4, static_cast<double>(s.length)));
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    Bind();
    return Info(_rt.current);
}

AnimatorStateInfo Animator::GetPreviousStateInfo() const {
    return IsInTransition() ? Info(_rt.previous) : AnimatorStateInfo{};
}

// Outside a fade only the current state is filled in. During one, weight is the fade's progress
// and rises towards 1 as the current state takes over from the previous one.
AnimatorPose Animator::Pose() const {
    AnimatorPose pose;
    AnimatorStateInfo cur = GetCurrentStateInfo();
    if (!cur.valid) return pose;
    pose.state = cur.name;
    pose.stateHash = cur.nameHash;
    pose.phase = cur.Phase();
    if (IsInTransition()) {
        AnimatorStateInfo prev = Info(_rt.previous);
        pose.weight = TransitionProgress();
        pose.previousState = prev.name;
        pose.previousHash = prev.nameHash;
        pose.previousPhase = prev.Phase();
    }
    return pose;
}

// ---- playback ----

void Animator::Update(float dt) {
    Advance(dt);
}

void Animator::Advance(float dt) {
    Bind();
    if (_rt.current.index < 0) return;
    float scaled = std::max(0.0f, dt) * std::max(0.0f, speed);

    // The fade is finished before transitions are tested, so a transition can start in the same
    // frame in which the last fade ends.
    if (IsInTransition()) {
        _rt.previous.time = Step(_rt.previous, scaled);
        _rt.fadeElapsed += scaled;
        if (_rt.fadeElapsed >= _rt.fadeDuration) {
            _rt.previous = {};
            _rt.fadeElapsed = _rt.fadeDuration = 0;
        }
    }

    double from = _rt.current.time;
    bool includeStart = _rt.current.fresh;
    _rt.current.time = Step(_rt.current, scaled);
    // Cleared before the events fire. If a handler enters another state, that state's fresh mark
    // must survive until the next Advance.
    _rt.current.fresh = false;
    unsigned serial = _rt.serial;
    FireEvents(_rt.current, from, _rt.current.time, includeStart);
    // The pointer is compared as well, because assigning runtimeAnimatorController directly does
    // not bump the serial.
    if (serial != _rt.serial || runtimeAnimatorController != _rt.bound) return;  // an event changed the state
    TryTransitions();
}

// Fires the events in the span from `from`, exclusive, to `to`, inclusive, so one that lies
// exactly on a frame boundary fires once. includeStart closes the lower end for a state just
// entered. Example: moving from 1.9 to 2.2 with an event at 0.05 tests 0.05, 1.05 and 2.05, and
// only the last one fires.
void Animator::FireEvents(const Playing& p, double from, double to, bool includeStart) {
    const AnimatorController* c = _rt.bound;
    const std::vector<int>& order = c->Prepared().eventOrder[static_cast<std::size_t>(p.index)];
    if (order.empty() || to < from) return;
    const AnimatorState& s = c->states[static_cast<std::size_t>(p.index)];
    // An event at time e of pass k sits at k + e; a pass may start before `from` when e is late in it.
    long long first = 0, last = 0;
    if (s.loop) {
        // Starting one pass early covers an event at 1.0, whose position is the start of the next
        // pass: in pass 1 it sits at 2.0.
        first = std::max(0LL, static_cast<long long>(std::floor(from)) - 1);
        last = static_cast<long long>(std::floor(to));
        // Keeps the newest passes after a long frame. Going from 0 to 40.5 gives last = 40 and
        // first = 25, which is 16 passes.
        first = std::max(first, last - kMaxPassesPerFrame + 1);
    }
    unsigned serial = _rt.serial;
    for (long long k = first; k <= last; ++k) {
        for (int i : order) {
            const AnimationEvent& e = s.events[static_cast<std::size_t>(i)];
            double at = static_cast<double>(k) + std::clamp(static_cast<double>(e.time), 0.0, 1.0);
            bool after = includeStart ? at >= from : at > from;
            if (!after || at > to) continue;
            Dispatch(e.function);
            // Checked after each dispatch, since the handler may have left this state or replaced
            // the controller; the remaining events then no longer apply.
            if (serial != _rt.serial || runtimeAnimatorController != c) return;
        }
    }
}

void Animator::Dispatch(std::string_view function) {
    // Indexed walk: a receiver may add components while it runs.
    const auto& components = gameObject().Components();
    // The size is read again on each step, so components added by a receiver are reached in the
    // same walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->Enabled()) continue;
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) r->OnAnimationEvent(function);
    }
    onAnimationEvent.Raise(function);
}

// Takes the first transition in the controller's order that passes, at most one per call, so list
// order is priority. All conditions of a transition must hold.
void Animator::TryTransitions() {
    if (IsInTransition()) return;
    const AnimatorController::Tables& t = _rt.bound->Prepared();
    const int cur = _rt.current.index;
    for (const AnimatorController::Transition& tr : t.transitions) {
        if (tr.from >= 0 && tr.from != cur) continue;
        // Without this test, a transition from any state would restart its own target again and
        // again while its conditions hold.
        if (tr.from < 0 && tr.to == cur && !tr.toSelf) continue;
        if (tr.hasExitTime) {
            bool loop = _rt.bound->states[static_cast<std::size_t>(cur)].loop;
            // Looping time keeps growing, so an exit time of 2.5 means halfway through the third
            // pass. Other states stop at 1, so a later exit time is lowered to 1 or it would never
            // be reached.
            double exit = loop ? tr.exitTime : std::min(1.0f, tr.exitTime);
            if (_rt.current.time < exit) continue;
        }
        bool pass = true;
        for (int i = 0; i < tr.conditionCount && pass; ++i) {
            const AnimatorController::Condition& cond =
                t.conditions[static_cast<std::size_t>(tr.firstCondition + i)];
            const Value& v = _rt.values[static_cast<std::size_t>(cond.parameter)];
            bool isFlag = v.type == AnimatorParameterType::Bool || v.type == AnimatorParameterType::Trigger;
            // Flags are compared as 1 or 0, so every mode works on every kind: Greater with
            // threshold 0.5 passes for a set bool.
            float number = isFlag ? (v.b ? 1.0f : 0.0f) : v.f;
            switch (cond.mode) {
                case AnimatorConditionMode::If:
                    pass = number != 0;
                    break;
                case AnimatorConditionMode::IfNot:
                    pass = number == 0;
                    break;
                case AnimatorConditionMode::Greater:
                    pass = number > cond.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    pass = number < cond.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    pass = number == cond.threshold;
                    break;
                case AnimatorConditionMode::NotEqual:
                    pass = number != cond.threshold;
                    break;
            }
        }
        if (!pass) continue;
        // The triggers that let the transition through are spent.
        for (int i = 0; i < tr.conditionCount; ++i) {
            Value& v = _rt.values[static_cast<std::size_t>(
                t.conditions[static_cast<std::size_t>(tr.firstCondition + i)].parameter)];
            if (v.type == AnimatorParameterType::Trigger) v.b = false;
        }
        // Self-fades are allowed here because the unwanted case was skipped above; a transition
        // that names the same state at both ends restarts it.
        StartFade(tr.to, tr.duration, 0, true);
        return;
    }
}

}  // namespace eng
