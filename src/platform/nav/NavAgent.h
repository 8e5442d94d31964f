#pragma once
// Walks its object along a way on the walkable mesh. SetDestination plans the way at once (there is never a
// pending path). Two ways of moving:
//   driveBody true:  the agent walks the body along its corners at `speed`, turns it, and stops
//                    `stoppingDistance` short of the destination;
//   driveBody false: the owner moves the body toward SteeringTarget() itself; the agent turns the body,
//   passes
//                    corners as the body reaches them and, once the destination is within one step, closes
//                    that last gap (a step-wise mover that never oversteps would otherwise stop short).
// Disabling the agent drops its way.
#include <cstdint>
#include <vector>

#include "NavMesh.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class NavAgent : public Component {
  public:
    NavAgent();

    // Plans a way from the body to `target`. False when there is none (disabled agent, start far from the
    // mesh); the agent then stands still.
    bool SetDestination(Vec3 target);
    // Where the way ends: the asked point when reachable, otherwise the nearest reachable spot. The last
    // asked point while there is no way, the body's position before anything was asked.
    Vec3 Destination() const;
    // The corner the body is heading for now; the body's own position without a way.
    Vec3 SteeringTarget() const;
    // Length of the rest of the way from the body; 0 without a way.
    float RemainingDistance() const;
    bool PathPending() const { return false; }
    bool HasPath() const { return !_corners.empty(); }
    NavPathStatus PathStatus() const { return _status; }
    const std::vector<Vec3>& Corners() const { return _corners; }
    void ResetPath();
    // Puts the body at `position` at once and drops the way.
    void Warp(Vec3 position);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float AngularSpeed() const { return _angularSpeed; }  // degrees per second; 0 never turns the body
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool DrivesBody() const { return _driveBody; }
    void SetDrivesBody(bool drive) { _driveBody = drive; }

    void Update(float dt) override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavAgent>& b) {
        b.Field("speed", &NavAgent::_speed)
            .Field("angularSpeed", &NavAgent::_angularSpeed)
            .Field("stoppingDistance", &NavAgent::_stoppingDistance)
            .Field("driveBody", &NavAgent::_driveBody);
    }

  private:
    Vec3 Body() const;
    // Moves past corners that the body is within `reach` of (never past the last one).
    void PassCorners(Vec3 body, float reach) const;
    void Walk(float distance);
    void Turn(float dt);
    void Plan();

    float _speed = 1;
    float _angularSpeed = 720;
    float _stoppingDistance = 0;
    bool _driveBody = true;

    std::vector<Vec3> _corners;
    mutable std::size_t _corner = 0;
    Vec3 _requested{};
    Vec3 _destination{};
    bool _hasDestination = false;
    NavPathStatus _status = NavPathStatus::Invalid;
    std::uint32_t _generation = 0;
};

}  // namespace eng
