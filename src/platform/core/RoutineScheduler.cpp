#include "RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace eng {

namespace {
// Frame times are floats summed into a double clock: a wait of 0.05 s after five 0.01 s frames must be over.
constexpr double kTimeSlack = 1e-5;
// Room for this many routines at once before any list grows.
constexpr std::size_t kReservedStates = 256;

bool StartedBefore(const detail::RoutineState* a, const detail::RoutineState* b) {
    return a->id < b->id;
}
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

// ---- the time queue

void detail::RoutineTimeQueue::Place(std::size_t at, RoutineState* s) {
    _heap[at] = s;
    s->slot = static_cast<std::uint32_t>(at);
}

void detail::RoutineTimeQueue::SiftUp(std::size_t at) {
    RoutineState* s = _heap[at];
    while (at > 0) {
        std::size_t parent = (at - 1) / 2;
        if (!(s->wakeAt < _heap[parent]->wakeAt)) break;
        Place(at, _heap[parent]);
        at = parent;
    }
    Place(at, s);
}

void detail::RoutineTimeQueue::SiftDown(std::size_t at) {
    RoutineState* s = _heap[at];
    const std::size_t n = _heap.size();
    while (true) {
        std::size_t child = 2 * at + 1;
        if (child >= n) break;
        if (child + 1 < n && _heap[child + 1]->wakeAt < _heap[child]->wakeAt) ++child;
        if (!(_heap[child]->wakeAt < s->wakeAt)) break;
        Place(at, _heap[child]);
        at = child;
    }
    Place(at, s);
}

void detail::RoutineTimeQueue::Push(RoutineState& s) {
    _heap.push_back(&s);
    SiftUp(_heap.size() - 1);
}

void detail::RoutineTimeQueue::Remove(RoutineState& s) {
    const std::size_t at = s.slot;
    RoutineState* last = _heap.back();
    _heap.pop_back();
    if (last == &s) return;
    Place(at, last);
    // The one moved into the gap may belong above or below it.
    if (at > 0 && last->wakeAt < _heap[(at - 1) / 2]->wakeAt)
        SiftUp(at);
    else
        SiftDown(at);
}

// ---- the scheduler

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {
    _states.reserve(kReservedStates);
    ReserveQueues();
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

void RoutineScheduler::ReserveQueues() {
    // No queue holds more routines than are started: growing with the list of them keeps a frame that
    // wakes many from allocating.
    const std::size_t n = _states.capacity();
    _spare.reserve(n);
    _scaled.Reserve(n);
    _real.Reserve(n);
    _everyFrame.reserve(n);
    _fixed.reserve(n);
    _due.reserve(n);
}

void RoutineScheduler::AddTo(std::vector<State*>& list, State& s) {
    s.slot = static_cast<std::uint32_t>(list.size());
    list.push_back(&s);
}

void RoutineScheduler::RemoveFrom(std::vector<State*>& list, State& s) {
    State* last = list.back();
    list[s.slot] = last;
    last->slot = s.slot;
    list.pop_back();
}

void RoutineScheduler::Enqueue(State& s) {
    switch (s.kind) {
        case WaitKind::ScaledSeconds:
            s.queue = detail::RoutineQueue::ScaledTime;
            _scaled.Push(s);
            break;
        case WaitKind::RealSeconds:
            s.queue = detail::RoutineQueue::RealTime;
            _real.Push(s);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Until:
            s.queue = detail::RoutineQueue::EveryFrame;
            AddTo(_everyFrame, s);
            break;
        case WaitKind::NextFixedStep:
            s.queue = detail::RoutineQueue::FixedStep;
            AddTo(_fixed, s);
            break;
        default:
            s.queue = detail::RoutineQueue::None;
            break;
    }
}

void RoutineScheduler::Dequeue(State& s) {
    switch (s.queue) {
        case detail::RoutineQueue::ScaledTime:
            _scaled.Remove(s);
            break;
        case detail::RoutineQueue::RealTime:
            _real.Remove(s);
            break;
        case detail::RoutineQueue::EveryFrame:
            RemoveFrom(_everyFrame, s);
            break;
        case detail::RoutineQueue::FixedStep:
            RemoveFrom(_fixed, s);
            break;
        case detail::RoutineQueue::None:
            break;
    }
    s.queue = detail::RoutineQueue::None;
}

void RoutineScheduler::RecordWait(State& state, coro::coroutine_handle<> resumePoint, WaitAwaiter& wait) {
    State* s = &state;
    Dequeue(*s);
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
    // A wait that can never end (not a number) stays asleep without upsetting the queue's order.
    if (s->wakeAt != s->wakeAt) s->wakeAt = std::numeric_limits<double>::infinity();
    Enqueue(*s);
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
    if (_states.capacity() > _due.capacity()) ReserveQueues();
    ++_live;
    ++owner._routineCount;
    if (component) ++component->_routineCount;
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
    Dequeue(s);
    s.finished = true;
    --_live;
    --s.owner->_routineCount;
    if (s.component) --s.component->_routineCount;
    if (s.top) s.top.destroy();
    s.top = {};
    s.predicate = nullptr;
    // The list itself is compacted once per frame, after the routine phase.
}

void RoutineScheduler::Stop(RoutineId id) {
    auto it = std::lower_bound(_states.begin(), _states.end(), id,
                               [](const std::unique_ptr<State>& s, RoutineId i) { return s->id < i; });
    if (it != _states.end() && (*it)->id == id) Kill(**it);
}

void RoutineScheduler::StopOwnedBy(const GameObject& owner) {
    // Objects are deactivated all the time (items back to their pools) and most own no routine.
    for (std::size_t i = 0; i < _states.size() && owner._routineCount > 0; ++i)
        if (_states[i]->owner == &owner) Kill(*_states[i]);
}

void RoutineScheduler::StopStartedBy(const Component& component) {
    for (std::size_t i = 0; i < _states.size() && component._routineCount > 0; ++i)
        if (_states[i]->component == &component) Kill(*_states[i]);
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _states.size(); ++i) Kill(*_states[i]);
    if (_iterating == 0) Compact();
}

void RoutineScheduler::DrainInto(std::vector<State*>& list) {
    for (State* s : list) {
        s->queue = detail::RoutineQueue::None;
        _due.push_back(s);
    }
    list.clear();
}

void RoutineScheduler::RunFrame(long frameCount) {
    ++_iterating;
    // Everything this pass may resume is taken out of the queues first: a routine resumed here that waits
    // again goes back to a queue for a later pass, as do those whose wait is not over.
    _due.clear();
    const double scaledNow = _time.time + kTimeSlack, realNow = _time.unscaledTime + kTimeSlack;
    while (State* s = _scaled.Top()) {
        if (!(s->wakeAt <= scaledNow)) break;
        _scaled.Pop();
        s->queue = detail::RoutineQueue::None;
        _due.push_back(s);
    }
    while (State* s = _real.Top()) {
        if (!(s->wakeAt <= realNow)) break;
        _real.Pop();
        s->queue = detail::RoutineQueue::None;
        _due.push_back(s);
    }
    DrainInto(_everyFrame);
    std::sort(_due.begin(), _due.end(), StartedBefore);
    // By index: a routine resumed here may start so many that the list makes more room.
    for (std::size_t i = 0; i < _due.size(); ++i) {
        State* s = _due[i];
        if (s->finished) continue;  // stopped by one resumed before it
        bool ready = false;
        switch (s->kind) {
            case WaitKind::ScaledSeconds:
            case WaitKind::RealSeconds:
                ready = true;
                break;
            case WaitKind::NextFrame:
                ready = frameCount > s->frameQueued;
                break;
            case WaitKind::Until:
                ready = frameCount > s->frameQueued && s->predicate && s->predicate();
                break;
            default:
                break;
        }
        if (ready)
            Resume(*s);
        else
            Enqueue(*s);
    }
    _due.clear();
    --_iterating;
    Compact();
}

void RoutineScheduler::RunFixedStep() {
    if (_fixed.empty()) return;
    ++_iterating;
    _due.clear();
    DrainInto(_fixed);
    std::sort(_due.begin(), _due.end(), StartedBefore);
    for (std::size_t i = 0; i < _due.size(); ++i)
        if (!_due[i]->finished) Resume(*_due[i]);
    _due.clear();
    --_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_iterating != 0 || _live == static_cast<int>(_states.size())) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i]->finished) {
            // Kept for the next routines, as many as ever ran at once.
            _spare.push_back(std::move(_states[i]));
            continue;
        }
        if (w != i) _states[w] = std::move(_states[i]);
        ++w;
    }
    _states.resize(w);
}

int RoutineScheduler::LiveCount() const {
    return _live;
}

}  // namespace eng
