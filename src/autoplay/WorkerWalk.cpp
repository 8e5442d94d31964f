#include "WorkerWalk.h"

#include <algorithm>
#include <cmath>

#include "common/GameLayers.h"
#include "common/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Character.h"

namespace {
// A corner counts as passed this close; the last point only at the arrival radius.
constexpr float kCornerReach = 0.2f;
// Less than this much headway in a second of pushing is being stuck; so many such seconds in a row and
// the place cannot be reached.
constexpr float kHeadway = 0.25f, kHeadwayTime = 1.0f;
constexpr int kGiveUpAfter = 6;
// The stick never falls below this push near the end (the joystick's dead zone is far lower).
constexpr float kLeastPush = 0.2f;
constexpr float kReadEvery = 0.5f;

eng::Vec2 Plane(eng::Vec3 p) {
    return {p.x, p.z};
}
float Length(eng::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

void WorkerWalk::Start(eng::Vec2 target, float arriveRadius) {
    _target = target;
    _arrive = arriveRadius;
    _planned = false;
    _corners.clear();
    _next = 0;
    _checkTime = 0;
    _fruitless = 0;
    _problem.clear();
}

void WorkerWalk::Stop(eng::Engine& engine) {
    engine.input().SetExternalStick(std::nullopt);
}

std::string WorkerWalk::Status() const {
    if (!_problem.empty()) return _problem;
    char text[96];
    std::snprintf(text, sizeof text, "the worker is %.1f from it", static_cast<double>(_left));
    return text;
}

bool WorkerWalk::Plan(eng::Engine& engine, Character& worker, eng::Vec2 from) {
    _planned = true;
    _next = 0;
    auto* motor = worker.gameObject().GetComponent<eng::CharacterMotor>();
    if (!motor) {
        _problem = "the worker has no motor to walk with";
        return false;
    }
    if (!_grid.Refresh(eng::PhysicsWorld::Of(engine), *motor, GameLayers::AI_LAYER)) {
        _problem = "the scene has no floor to walk on";
        return false;
    }
    _plannedOn = _grid.Generation();
    if (!_grid.FindWay(from, _target, _corners, _exact)) {
        _problem = "no way leads there from where the worker stands";
        return false;
    }
    return true;
}

WorkerWalk::State WorkerWalk::Step(eng::Engine& engine, Character& worker) {
    eng::InputState& input = engine.input();
    const eng::Vec2 at = Plane(worker.transform().Position());
    _left = Length(_target - at);
    if (_left <= _arrive) {
        input.SetExternalStick(std::nullopt);
        return State::Arrived;
    }
    // Held still (a camera show, a window): the stick waits with him.
    if (GameSession::Of(engine).inputBlocked) {
        input.SetExternalStick(std::nullopt);
        _checkTime = 0;
        return State::Walking;
    }
    const float dt = engine.time().deltaTime;
    if (_checkTime == 0) _checkFrom = at;
    _checkTime += dt;
    bool stuck = false;
    if (_checkTime >= kHeadwayTime) {
        stuck = Length(at - _checkFrom) < kHeadway;
        _fruitless = stuck ? _fruitless + 1 : 0;
        _checkTime = 0;
        if (_fruitless >= kGiveUpAfter) {
            _problem = "the worker makes no headway there";
            input.SetExternalStick(std::nullopt);
            return State::Blocked;
        }
    }
    // The solids are read again now and then: an area that opened may stand in the way.
    bool replan = !_planned || stuck;
    _sinceRead += dt;
    if (!replan && _sinceRead >= kReadEvery) {
        _sinceRead = 0;
        if (auto* motor = worker.gameObject().GetComponent<eng::CharacterMotor>()) {
            _grid.Refresh(eng::PhysicsWorld::Of(engine), *motor, GameLayers::AI_LAYER);
            replan = _grid.Generation() != _plannedOn;
        }
    }
    if (replan && !Plan(engine, worker, at)) {
        input.SetExternalStick(std::nullopt);
        return State::Blocked;
    }
    // A shut target: he stands as near as the way goes.
    const eng::Vec2 end = _corners.back();
    if (!_exact && Length(end - at) <= _arrive) {
        input.SetExternalStick(std::nullopt);
        return State::Arrived;
    }
    while (_next + 1 < _corners.size() && Length(_corners[_next] - at) < kCornerReach) ++_next;
    eng::Vec2 aim = _corners[_next] - at;
    float distance = Length(aim);
    if (distance < 1e-5f) {
        input.SetExternalStick(std::nullopt);
        return State::Walking;
    }
    float push = 1;
    if (_next + 1 == _corners.size()) {
        const float stride = worker.maxSpeed * dt;
        if (stride > 1e-6f) push = std::clamp(distance / stride, kLeastPush, 1.0f);
    }
    // Pushing up walks along the camera's heading: turn the wanted heading back by it.
    const float heading = std::atan2(aim.x, aim.y) - worker.ExternalAngle() * eng::kDeg2Rad;
    input.SetExternalStick(eng::Vec2{std::sin(heading) * push, std::cos(heading) * push});
    return State::Walking;
}
