#pragma once
// Runs the goals of an input timeline in the running game: walks by the stick, taps at a button's centre,
// waits for a condition. Names are looked up in the scene running when the goal's time comes, and again after
// every scene load.
#include <optional>
#include <string>

#include "InputTimeline.h"
#include "WorkerWalk.h"
#include "platform/core/Event.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

class TimelineGoalRunner : public ITimelineGoals {
  public:
    explicit TimelineGoalRunner(eng::Engine& engine);

    void Begin(const TimelineEvent& goal) override;
    GoalProgress Step(eng::Engine& engine) override;
    void Cancel(eng::Engine& engine) override;
    std::string Status() const override;

  private:
    // Finds what the goal names in the running scene; the problem when it is not there.
    std::optional<std::string> Resolve(eng::Scene& scene);
    GoalProgress StepWalk(eng::Engine& engine, eng::Scene& scene);
    GoalProgress StepTap(eng::Engine& engine);
    GoalProgress StepWait(eng::Engine& engine, eng::Scene& scene);

    TimelineEvent _goal;
    eng::GameObject* _object = nullptr;
    bool _resolved = false;
    int _loads = 0, _resolvedAt = -1;
    WorkerWalk _walk;
    bool _tapDown = false;
    eng::Vec2 _tapAt;
    std::string _status;
    eng::Connection _sceneLoaded;
};
