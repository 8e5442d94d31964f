#pragma once
// Keeps the suspended routines and resumes each when its wait is over. Routines belong to a scene object
// and die with its deactivation or destruction.
#include <memory>
#include <vector>

#include "Routine.h"

namespace eng {

class GameObject;
class Component;
struct Time;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();

    RoutineId Start(GameObject& owner, Component* component, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const GameObject& owner);
    // The same for many owners at once (a subtree being destroyed): one pass over the routines, not one each.
    void StopOwnedByAny(const std::vector<GameObject*>& owners);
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

    const Time& _time;
    RoutineFrames _frames;
    std::vector<std::unique_ptr<State>> _states;
    std::vector<std::unique_ptr<State>> _spare;
    RoutineId _nextId = 0;
    int _iterating = 0;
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
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

}  // namespace eng
