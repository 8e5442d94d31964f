#pragma once
// Keeps the suspended routines and resumes each when its wait is over. Routines belong to a scene object
// and die with its deactivation or destruction.
//
// A frame visits only the routines whose wait may be over: those waiting for a time sleep in a queue ordered
// by wake-up time (one per clock) and are not looked at before it comes; those waiting for the next frame or
// a condition are looked at every frame, those waiting for a fixed step after each step. The routines due in
// one pass are resumed in the order they were started, whatever their wait, as a walk over every routine in
// start order would resume them.
#include <cstdint>
#include <memory>
#include <vector>

#include "Routine.h"

namespace eng {

class GameObject;
class Component;
struct Time;

namespace detail {
// The queue a waiting routine sits in.
enum class RoutineQueue : std::uint8_t { None, ScaledTime, RealTime, EveryFrame, FixedStep };

// Waiting routines ordered by wake-up time, each knowing its place, so one leaves it in log time.
class RoutineTimeQueue {
  public:
    void Push(RoutineState& s);
    void Remove(RoutineState& s);
    RoutineState* Top() const { return _heap.empty() ? nullptr : _heap.front(); }
    void Pop() { Remove(*_heap.front()); }
    void Reserve(std::size_t n) { _heap.reserve(n); }
    std::size_t Size() const { return _heap.size(); }

  private:
    void Place(std::size_t at, RoutineState* s);
    void SiftUp(std::size_t at);
    void SiftDown(std::size_t at);
    std::vector<RoutineState*> _heap;
};
}  // namespace detail

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    RoutineId Start(GameObject& owner, Component* component, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const GameObject& owner);
    void StopStartedBy(const Component& component);
    void StopAll();

    // The routine phase of a frame: scaled and real waits, next-frame waits and predicates.
    void RunFrame(long frameCount);
    // After each fixed step.
    void RunFixedStep();

    int LiveCount() const;
    // Where the routines of this scheduler's components get their frames.
    RoutineFrames& frames() { return _frames; }

    // Used by the wait awaiters to record what a routine of this scheduler waits for.
    void RecordWait(detail::RoutineState& s, coro::coroutine_handle<> resumePoint, WaitAwaiter& wait);

  private:
    using State = detail::RoutineState;
    void Resume(State& s);
    void Kill(State& s);
    void Compact();
    void Enqueue(State& s);
    void Dequeue(State& s);
    void AddTo(std::vector<State*>& list, State& s);
    void RemoveFrom(std::vector<State*>& list, State& s);
    // Takes every routine of `list` out of it into `_due`.
    void DrainInto(std::vector<State*>& list);
    void ReserveQueues();

    const Time& _time;
    RoutineFrames _frames;
    // Every started routine in start order (which is id order), finished ones until the next compaction.
    std::vector<std::unique_ptr<State>> _states;
    std::vector<std::unique_ptr<State>> _spare;
    detail::RoutineTimeQueue _scaled, _real;
    std::vector<State*> _everyFrame;  // next frame and conditions
    std::vector<State*> _fixed;       // next fixed step
    // The routines a pass may resume, in start order; reused from pass to pass.
    std::vector<State*> _due;
    RoutineId _nextId = 0;
    int _iterating = 0;
    int _live = 0;
};

namespace detail {
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    GameObject* owner = nullptr;
    const Component* component = nullptr;
    Routine::Handle top;
    coro::coroutine_handle<> resumePoint;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;
    long frameQueued = 0;
    std::function<bool()> predicate;
    std::uint32_t slot = 0;  // its place in its queue
    RoutineQueue queue = RoutineQueue::None;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

}  // namespace eng
