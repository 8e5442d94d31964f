/*
 * Plans a way through NavWorld and moves and turns the object along it. Plan fills the corners and
 * remembers the world's generation; Update plans again when that number has changed, then walks or
 * passes corners, and turns last. An empty corner list means there is no way, and the methods test
 * for it before they index. Otherwise _corner stays on a valid entry, since it never moves beyond
 * the last one.
 */
#include "NavAgent.h"

#include <algorithm>
#include <cstdio>

#include "NavPath.h"
#include "NavWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// Corners closer than this to the body count as reached even when the body stands still.
constexpr float kReachFloor = 1e-3f;
// Room reserved up front, so ways of up to this many corners need no growth of the list.
constexpr std::size_t kCornerCapacity = 32;

}  // namespace

NavAgent::NavAgent() {
    _corners.reserve(kCornerCapacity);
}

Vec3 NavAgent::Body() const {
    return transform().Position();
}

bool NavAgent::SetDestination(Vec3 target) {
    _requested = target;
    _hasDestination = true;
    // A disabled agent gets no way, but the asked point is kept for Destination().
    if (!Enabled()) {
        ResetPath();
        _destination = target;
        return false;
    }
    Plan();
    return _status != NavPathStatus::Invalid;
}

void NavAgent::Plan() {
    Engine* e = engine();
    if (!e) {
        // No engine runs the scene yet: there is no world to plan in.
        _corners.clear();
        _destination = _requested;
        _status = NavPathStatus::Invalid;
        return;
    }
    NavWorld& world = NavWorld::Of(*e);
    Vec3 body = Body();
    _status = world.FindPath(body, _requested, _corners, _destination);
    _generation = world.Generation();
    _corner = 0;
    if (_status == NavPathStatus::Invalid) {
        _corners.clear();
        _destination = _requested;
        char msg[160];
        std::snprintf(msg, sizeof msg, "No walkable way from (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f)",
                      body.x, body.y, body.z, _requested.x, _requested.y, _requested.z);
        Log::Warning(msg);
        return;
    }
    // Skips corners the body already stands on, so it does not head for its own position.
    PassCorners(body, kReachFloor);
}

Vec3 NavAgent::Destination() const {
    return _hasDestination ? _destination : Body();
}

// Const because the reading methods call it too; the index it advances is mutable.
void NavAgent::PassCorners(Vec3 body, float reach) const {
    while (_corner + 1 < _corners.size() && PlaneDistance(body, _corners[_corner]) <= reach) ++_corner;
}

Vec3 NavAgent::SteeringTarget() const {
    if (_corners.empty()) return Body();
    // A body moved by its owner passes a corner within one step of it: stepping on would overshoot it.
    Engine* e = engine();
    // At speed 5 and a frame of 0.02 seconds the reach is 0.1.
    PassCorners(Body(), std::max(kReachFloor, _speed * (e ? e->time().deltaTime : 0.0f)));
    return _corners[_corner];
}

float NavAgent::RemainingDistance() const {
    if (_corners.empty()) return 0;
    Vec3 body = Body();
    PassCorners(body, kReachFloor);
    float d = Distance(body, _corners[_corner]);
    // A body 2 away from its corner with legs of 3 and 4 after it has 9 left.
    for (std::size_t i = _corner + 1; i < _corners.size(); ++i) d += Distance(_corners[i - 1], _corners[i]);
    return d;
}

void NavAgent::ResetPath() {
    _corners.clear();
    _corner = 0;
    _status = NavPathStatus::Invalid;
}

void NavAgent::Warp(Vec3 position) {
    transform().SetPosition(position);
    ResetPath();
}

void NavAgent::OnDisable() {
    ResetPath();
}

void NavAgent::Walk(float distance) {
    Vec3 p = Body();
    // What is left after a corner is spent on the next leg: a distance of 5 with the corner 3 away
    // leaves 2, which on a leg of 4 goes half way.
    while (distance > 0) {
        Vec3 c = _corners[_corner];
        float d = Distance(p, c);
        if (d <= distance) {
            p = c;
            distance -= d;
            if (_corner + 1 >= _corners.size()) break;
            ++_corner;
        } else {
            p = p + (c - p) * (distance / d);
            distance = 0;
        }
    }
    transform().SetPosition(p);
}

void NavAgent::Turn(float dt) {
    if (_angularSpeed <= 0 || _speed <= 0) return;
    Vec3 body = Body();
    Vec3 target = SteeringTarget();
    // The height difference is dropped so that the body turns level and does not tilt on slopes.
    Vec3 dir{target.x - body.x, 0, target.z - body.z};
    if (dir.Length() < 1e-4f) return;
    Quat current = transform().Rotation();
    Quat wanted = Quat::LookRotation(dir);
    float angle = Angle(current, wanted);
    if (angle < 1e-3f) return;
    float maxTurn = _angularSpeed * dt;
    // At 720 and a dt of 0.02 maxTurn is 14.4, so an angle of 90 is turned by the fraction 0.16.
    transform().SetRotation(angle <= maxTurn ? wanted : Slerp(current, wanted, maxTurn / angle));
}

void NavAgent::Update(float dt) {
    // Without corners nothing moves or turns, and a changed world starts no new plan.
    if (_corners.empty()) return;
    NavWorld& world = NavWorld::Of(*engine());
    // Refreshed before the generations are compared, so a pending change is noticed in this same
    // update.
    if (world.IsDirty()) world.Refresh();
    if (world.Generation() != _generation) {
        // The floors or obstacles changed under the way: plan it again from here.
        Plan();
        if (_corners.empty()) return;
    }
    float step = _speed * dt;
    if (_driveBody) {
        // With 0.5 left and a stopping distance of 0.2, at most 0.3 is walked, however long the
        // step.
        float allowed = RemainingDistance() - _stoppingDistance;
        if (step > 0 && allowed > 0) Walk(std::min(step, allowed));
    } else if (step > 0) {
        Vec3 body = Body();
        PassCorners(body, std::max(kReachFloor, step));
        if (_corner + 1 == _corners.size()) {
            float left = Distance(body, _corners.back());
            // Applies on the last leg only; before that the owner alone moves the body.
            if (left <= step && left > _stoppingDistance) Walk(left - _stoppingDistance);
        }
    }
    Turn(dt);
}

}  // namespace eng
