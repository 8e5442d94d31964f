#include "TweenPath.h"

#include <algorithm>

namespace eng {

void TweenPath::Reserve(int waypoints, int subdivisions) {
    _points.reserve(static_cast<std::size_t>(waypoints + 1));
    _length.reserve(static_cast<std::size_t>(waypoints * subdivisions + 1));
}

void TweenPath::SetWaypoints(std::span<const Vec3> waypoints, PathType type, int subdivisions) {
    _type = type;
    _subdivisions = type == PathType::Linear ? 1 : std::max(1, subdivisions);
    std::size_t points = _points.capacity(), samples = _length.capacity();
    _points.clear();
    _points.push_back(Vec3{});
    _points.insert(_points.end(), waypoints.begin(), waypoints.end());
    _length.clear();
    // Room for the arc-length table now, so starting the tween never allocates.
    _length.reserve(waypoints.size() * static_cast<std::size_t>(_subdivisions) + 1);
    _grew = _points.capacity() != points || _length.capacity() != samples;
    _cursor = 0;
}

Vec3 TweenPath::PointAt(int segment, float u) const {
    const int last = static_cast<int>(_points.size()) - 1;
    Vec3 p1 = _points[static_cast<std::size_t>(segment)];
    Vec3 p2 = _points[static_cast<std::size_t>(segment + 1)];
    if (_type == PathType::Linear) return Lerp(p1, p2, u);
    // Missing neighbours at the ends are mirrored, so the curve leaves the first point heading for the
    // second.
    Vec3 p0 = segment > 0 ? _points[static_cast<std::size_t>(segment - 1)] : p1 * 2.0f - p2;
    Vec3 p3 = segment + 2 <= last ? _points[static_cast<std::size_t>(segment + 2)] : p2 * 2.0f - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void TweenPath::Build(Vec3 start, Vec3 offset) {
    _points[0] = start;
    // A waypoint on top of the one before would make a Catmull-Rom segment of no length that still loops out
    // and back; such repeats are dropped.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < _points.size(); ++i) {
        Vec3 p = _points[i] + offset;
        if ((p - _points[kept - 1]).SqrLength() > 1e-12f)
            _points[kept++] = p;
        else
            _points[kept - 1] = p;  // so the path still ends exactly on the last waypoint
    }
    _points.resize(kept);
    _length.clear();
    _length.push_back(0.0f);
    const int segments = static_cast<int>(_points.size()) - 1;
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        Vec3 prev = _points[static_cast<std::size_t>(s)];
        for (int k = 1; k <= _subdivisions; ++k) {
            Vec3 p = k == _subdivisions
                         ? _points[static_cast<std::size_t>(s + 1)]
                         : PointAt(s, static_cast<float>(k) / static_cast<float>(_subdivisions));
            total += Distance(prev, p);
            _length.push_back(total);
            prev = p;
        }
    }
    _cursor = 0;
}

Vec3 TweenPath::Evaluate(float fraction) {
    const int samples = static_cast<int>(_length.size()) - 1;
    if (samples <= 0) return _points.empty() ? Vec3{} : _points.back();
    if (fraction >= 1.0f) return _points.back();
    if (fraction <= 0.0f) return _points.front();
    float d = fraction * _length.back();
    // The cursor remembers the last sample interval, so a tween moving forward walks at most a step or two.
    int j = std::clamp(_cursor, 0, samples - 1);
    while (j > 0 && _length[static_cast<std::size_t>(j)] > d) --j;
    while (j < samples - 1 && _length[static_cast<std::size_t>(j + 1)] < d) ++j;
    _cursor = j;
    float a = _length[static_cast<std::size_t>(j)], b = _length[static_cast<std::size_t>(j + 1)];
    float local = b > a ? (d - a) / (b - a) : 0.0f;
    int segment = j / _subdivisions;
    float u = (static_cast<float>(j % _subdivisions) + local) / static_cast<float>(_subdivisions);
    return PointAt(segment, u);
}

}  // namespace eng
