#include "RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace eng {

namespace {
// Frame times are floats summed into a double clock: a wait of 0.05 s after five 0.01 s frames must be over.
constexpr double kTimeSlack = 1e-5;
// Finished routine states kept for reuse (more than a busy scene runs at once).
constexpr std::size_t kSpareStates = 256;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

void WaitAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) {
        Log::Error("a routine waited outside the scheduler; start it with StartRoutine");
        return;
    }
    s->scheduler->RecordWait(*s, h, *this);
}

WaitAwaiter Wait(float seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
WaitAwaiter NextFixedStep() {
    return {WaitKind::NextFixedStep, 0, {}};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

void RoutineScheduler::RecordWait(State& state, coro::coroutine_handle<> resumePoint, WaitAwaiter& wait) {
    State* s = &state;
    s->resumePoint = resumePoint;
    s->kind = wait.kind;
    s->predicate = std::move(wait.predicate);  // the awaiter is used once
    s->frameQueued = s->owner ? _time.frameCount : 0;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            s->wakeAt = _time.time + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            s->wakeAt = _time.unscaledTime + wait.seconds;
            break;
        default:
            s->wakeAt = 0;
            break;
    }
}

RoutineId RoutineScheduler::Start(GameObject& owner, Component* component, Routine routine) {
    if (!routine.Valid()) return 0;
    if (!owner.ActiveInHierarchy()) {
        Log::Warning("routine not started because object '" + owner.Name() + "' is inactive");
        return 0;
    }
    std::unique_ptr<State> state;
    if (!_spare.empty()) {
        // Finished states are kept for reuse: starting a routine then needs no memory for its bookkeeping.
        state = std::move(_spare.back());
        _spare.pop_back();
        *state = State{};
    } else {
        state = std::make_unique<State>();
    }
    state->scheduler = this;
    state->id = ++_nextId;
    state->owner = &owner;
    state->component = component;
    state->top = routine.Release();
    state->top.promise().state = state.get();
    state->resumePoint = state->top;
    State& s = *state;
    _states.push_back(std::move(state));
    RoutineId id = s.id;
    Resume(s);
    return id;
}

void RoutineScheduler::Resume(State& s) {
    s.running = true;
    s.kind = WaitKind::None;
    s.resumePoint.resume();
    s.running = false;
    if (s.top.done() || s.stopRequested) Kill(s);
}

void RoutineScheduler::Kill(State& s) {
    if (s.finished) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    s.finished = true;
    if (s.top) s.top.destroy();
    s.top = {};
    s.predicate = nullptr;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    // Kill compacts the list when nothing iterates it; this loop counts as iterating.
    ++_iterating;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->id == id) Kill(*_states[i]);
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(const GameObject& owner) {
    ++_iterating;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->owner == &owner) Kill(*_states[i]);
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::StopOwnedByAny(const std::vector<GameObject*>& owners) {
    if (owners.empty() || _states.empty()) return;
    if (owners.size() == 1) return StopOwnedBy(*owners.front());
    std::vector<const GameObject*> sorted(owners.begin(), owners.end());
    std::sort(sorted.begin(), sorted.end(), std::less<>{});
    ++_iterating;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(),
                               static_cast<const GameObject*>(_states[i]->owner), std::less<>{}))
            Kill(*_states[i]);
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::StopStartedBy(const Component& component) {
    ++_iterating;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->component == &component) Kill(*_states[i]);
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::StopAll() {
    ++_iterating;
    for (std::size_t i = 0; i < _states.size(); ++i) Kill(*_states[i]);
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::RunFrame(long frameCount) {
    ++_iterating;
    std::size_t n = _states.size();
    for (std::size_t i = 0; i < n; ++i) {
        State& s = *_states[i];
        if (s.finished || s.running) continue;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::ScaledSeconds:
                ready = _time.time + kTimeSlack >= s.wakeAt;
                break;
            case WaitKind::RealSeconds:
                ready = _time.unscaledTime + kTimeSlack >= s.wakeAt;
                break;
            case WaitKind::NextFrame:
                ready = frameCount > s.frameQueued;
                break;
            case WaitKind::Until:
                ready = frameCount > s.frameQueued && s.predicate && s.predicate();
                break;
            default:
                break;
        }
        if (ready) Resume(s);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::RunFixedStep() {
    ++_iterating;
    std::size_t n = _states.size();
    for (std::size_t i = 0; i < n; ++i) {
        State& s = *_states[i];
        if (!s.finished && !s.running && s.kind == WaitKind::NextFixedStep) Resume(s);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_iterating != 0) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i]->finished) {
            if (_spare.size() < kSpareStates) _spare.push_back(std::move(_states[i]));
            continue;
        }
        if (w != i) _states[w] = std::move(_states[i]);
        ++w;
    }
    _states.resize(w);
}

int RoutineScheduler::LiveCount() const {
    int n = 0;
    for (auto& s : _states)
        if (!s->finished) ++n;
    return n;
}

}  // namespace eng
