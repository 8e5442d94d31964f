/*
 * Carries out one timeline goal at a time: Begin stores it, then repeated Step calls work on it
 * until they report it met or failed. Step first binds the goal's name to an object through
 * Resolve, then passes control to the walk, tap or wait routine for the goal's kind. The binding
 * is redone whenever the count of scene loads has moved, because the object pointer belongs to the
 * scene it was found in. Cancel ends a goal midway and undoes the input it holds.
 */
#include "TimelineGoalRunner.h"

#include "PlayerView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "ui/BaseWindow.h"
#include "world/Container.h"
#include "zones/ZoneOpener.h"

// The handler only counts loads, and Step compares the count later, so nothing is looked up in the
// middle of a load. It captures this, so the runner must stay at its address while the connection
// lives.
TimelineGoalRunner::TimelineGoalRunner(eng::Engine& engine)
    : _sceneLoaded(engine.onSceneLoaded.Add([this](eng::Scene&) { ++_loads; })) {}

void TimelineGoalRunner::Begin(const TimelineEvent& goal) {
    _goal = goal;
    _object = nullptr;
    _resolved = false;
    // The load count starts at 0 and only rises, so -1 can never match it and the first Step has
    // to resolve.
    _resolvedAt = -1;
    _tapDown = false;
    _status.clear();
}

std::optional<std::string> TimelineGoalRunner::Resolve(eng::Scene& scene) {
    _object = nullptr;
    const GoalCondition& c = _goal.condition;
    // Waits on balance, level or scene concern no object, so they pass with a null _object; every
    // other goal needs its id to be found.
    const bool named = _goal.kind != TimelineEvent::Kind::WaitUntil ||
                       (c.kind != GoalCondition::Kind::Balance && c.kind != GoalCondition::Kind::Level &&
                        c.kind != GoalCondition::Kind::Scene);
    if (!named) return std::nullopt;
    const std::string& id = _goal.kind == TimelineEvent::Kind::WaitUntil ? c.id : _goal.target;
    _object = scene.FindById(id);
    if (!_object) return "no object '" + id + "' in " + view::Describe(scene);
    switch (_goal.kind) {
        case TimelineEvent::Kind::WalkTo:
            if (!view::Worker(scene)) return view::Describe(scene) + " has no worker to walk";
            break;
        case TimelineEvent::Kind::TapButton:
            if (!_object->GetComponent<eng::RectTransform>())
                return "'" + id + "' is not an interface element (it has no screen rectangle)";
            break;
        default:
            // These checks let StepWait use the component without testing for it again. A new
            // condition that reads a component needs its check here too, so that a wrong name ends
            // in a message.
            if (c.kind == GoalCondition::Kind::Bought && !_object->GetComponent<ZoneOpener>())
                return "'" + id + "' is not an area pad";
            if ((c.kind == GoalCondition::Kind::Open || c.kind == GoalCondition::Kind::Closed) &&
                !view::WindowOf(*_object))
                return "'" + id + "' holds no window";
            if (c.kind == GoalCondition::Kind::Count && !view::ContainerOf(*_object))
                return "'" + id + "' holds no container";
            break;
    }
    return std::nullopt;
}

GoalProgress TimelineGoalRunner::Step(eng::Engine& engine) {
    eng::Scene* scene = engine.ActiveScene();
    // With no active scene the goal neither fails nor advances; it is tried again on the next
    // Step.
    if (!scene) return GoalProgress::Running();
    if (!_resolved || _resolvedAt != _loads) {
        if (auto problem = Resolve(*scene)) return GoalProgress::Failed(*problem);
        _resolved = true;
        _resolvedAt = _loads;
        // The walk starts after each successful resolve, so a scene load in mid-walk sets out
        // afresh for the new scene's object. The target point is taken once here and does not
        // follow an object that moves.
        if (_goal.kind == TimelineEvent::Kind::WalkTo)
            _walk.Start(view::Ground(*_object), view::ArriveRadius(*_object));
    }
    switch (_goal.kind) {
        case TimelineEvent::Kind::WalkTo:
            return StepWalk(engine, *scene);
        case TimelineEvent::Kind::TapButton:
            return StepTap(engine);
        default:
            return StepWait(engine, *scene);
    }
}

GoalProgress TimelineGoalRunner::StepWalk(eng::Engine& engine, eng::Scene& scene) {
    // Looked up on every step instead of being kept, so no worker pointer outlives its object.
    Character* worker = view::Worker(scene);
    if (!worker) return GoalProgress::Failed(view::Describe(scene) + " has no worker to walk");
    switch (_walk.Step(engine, *worker)) {
        case WorkerWalk::State::Arrived:
            return GoalProgress::Met();
        case WorkerWalk::State::Blocked:
            return GoalProgress::Failed(_walk.Status());
        case WorkerWalk::State::Walking:
            break;
    }
    // Kept for Status while the walk goes on; a blocked walk hands its text over in the failure
    // instead.
    _status = _walk.Status();
    return GoalProgress::Running();
}

// Takes at least two steps: one sends Down and stays running, the next sends Up and is met. Until
// the element can be tapped it sends nothing and waits, without a time limit of its own.
GoalProgress TimelineGoalRunner::StepTap(eng::Engine& engine) {
    eng::InputState& input = engine.input();
    if (_tapDown) {
        // The finger lifts a frame after it went down, where it went down.
        input.PushPointer({eng::PointerPhase::Up, _tapAt, 0});
        input.SetPointerPosition(std::nullopt);
        return GoalProgress::Met();
    }
    auto rect = view::Tappable(engine, *_object);
    if (!rect) {
        _status = "it is not shown where a finger can tap it";
        return GoalProgress::Running();
    }
    // Remembered because the element may move or hide once pressed, and the lift must not depend
    // on finding it again.
    _tapAt = rect->Center();
    input.PushPointer({eng::PointerPhase::Down, _tapAt, 0});
    input.SetPointerPosition(_tapAt);
    _tapDown = true;
    return GoalProgress::Running();
}

GoalProgress TimelineGoalRunner::StepWait(eng::Engine& engine, eng::Scene& scene) {
    const GoalCondition& c = _goal.condition;
    long value = 0;
    bool holds = false;
    switch (c.kind) {
        case GoalCondition::Kind::Bought:
            holds = view::Bought(engine, *_object->GetComponent<ZoneOpener>());
            break;
        case GoalCondition::Kind::Shown:
        case GoalCondition::Kind::Hidden:
            // Comparing the two truths serves both kinds: for Hidden the right side is false, so
            // an inactive object gives false == false, which holds. Open and Closed below work the
            // same way.
            holds = _object->ActiveInHierarchy() == (c.kind == GoalCondition::Kind::Shown);
            break;
        case GoalCondition::Kind::Open:
        case GoalCondition::Kind::Closed:
            holds = view::WindowOf(*_object)->IsOpened() == (c.kind == GoalCondition::Kind::Open);
            break;
        case GoalCondition::Kind::Count:
            value = view::Held(*view::ContainerOf(*_object));
            holds = c.Holds(value);
            break;
        case GoalCondition::Kind::Balance:
            value = view::Balance(engine);
            holds = c.Holds(value);
            break;
        case GoalCondition::Kind::Level:
            value = view::Level(engine);
            holds = c.Holds(value);
            break;
        case GoalCondition::Kind::Scene:
            value = scene.BuildIndex();
            // A scene is matched by equality with its build index, without the comparison that
            // Holds applies to the other numbers.
            holds = value == c.number;
            break;
    }
    // Only these kinds fill value; for the others it is still 0 and would mislead in the message.
    const bool counted = c.kind == GoalCondition::Kind::Count || c.kind == GoalCondition::Kind::Balance ||
                         c.kind == GoalCondition::Kind::Level || c.kind == GoalCondition::Kind::Scene;
    _status = counted ? "it stands at " + std::to_string(value) : "it does not hold yet";
    return holds ? GoalProgress::Met() : GoalProgress::Running();
}

void TimelineGoalRunner::Cancel(eng::Engine& engine) {
    if (_goal.kind == TimelineEvent::Kind::WalkTo) _walk.Stop(engine);
    // A finger already down has to be lifted, or the game would go on seeing a press after the
    // goal is dropped.
    if (_goal.kind == TimelineEvent::Kind::TapButton && _tapDown) {
        engine.input().PushPointer({eng::PointerPhase::Up, _tapAt, 0});
        engine.input().SetPointerPosition(std::nullopt);
    }
}

std::string TimelineGoalRunner::Status() const {
    return _status;
}
