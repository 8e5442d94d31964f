#pragma once
// The waypoints of a path tween and the arc-length table that makes it move at constant speed. The path
// starts at the object's position when the tween starts, then passes through every waypoint.
#include <span>
#include <vector>

#include "TweenOptions.h"
#include "platform/core/Math.h"

namespace eng {

class TweenPath {
  public:
    // Keeps room for this many waypoints and samples, so later paths of that size allocate nothing.
    void Reserve(int waypoints, int subdivisions);
    void SetWaypoints(std::span<const Vec3> waypoints, PathType type, int subdivisions);
    // Called when the tween starts; `offset` shifts the waypoints (relative paths).
    void Build(Vec3 start, Vec3 offset);
    // The point at `fraction` of the whole length (clamped to [0, 1]). Successive calls nearby are cheap.
    Vec3 Evaluate(float fraction);
    float Length() const { return _length.empty() ? 0.0f : _length.back(); }
    int WaypointCount() const { return static_cast<int>(_points.size()) - 1; }
    // True when the last SetWaypoints had to enlarge the storage.
    bool Grew() const { return _grew; }

  private:
    Vec3 PointAt(int segment, float u) const;

    std::vector<Vec3> _points;   // [0] is the start, then the waypoints
    std::vector<float> _length;  // arc length at each sample, _subdivisions samples per segment
    PathType _type = PathType::CatmullRom;
    int _subdivisions = 10;
    int _cursor = 0;
    bool _grew = false;
};

}  // namespace eng
