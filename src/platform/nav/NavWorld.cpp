/*
 * Gathers the registered floors and obstacles into one geometry and builds the mesh when a query
 * needs it. Changes only set `_dirty`, so many in a row cost one rebuild. FindPath and
 * SamplePosition call Refresh before they look at the mesh.
 */
#include "NavWorld.h"

#include <algorithm>

#include "NavObstacle.h"
#include "NavSurface.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

NavWorld& NavWorld::Of(Engine& engine) {
    return engine.Service<NavWorld>();
}

void NavWorld::SetSettings(const NavSettings& settings) {
    _settings = settings;
    _dirty = true;
}

void NavWorld::AddSurface(NavSurface* surface) {
    _surfaces.push_back(surface);
    _dirty = true;
}

void NavWorld::RemoveSurface(NavSurface* surface) {
    std::erase(_surfaces, surface);
    _dirty = true;
}

void NavWorld::AddObstacle(NavObstacle* obstacle) {
    _obstacles.push_back(obstacle);
    _dirty = true;
}

void NavWorld::RemoveObstacle(NavObstacle* obstacle) {
    std::erase(_obstacles, obstacle);
    _dirty = true;
}

void NavWorld::Refresh() {
    if (!_dirty) return;
    // Cleared before the build, so a failed one is not tried again on each query but waits for the
    // next change.
    _dirty = false;
    ++_generation;
    _geometry.Clear();
    if (_surfaces.empty()) {
        _mesh.Clear();
        return;
    }
    // Floors go in before obstacles: NavSpanCache can patch only when the walkable triangles all
    // come first.
    for (NavSurface* s : _surfaces) s->AppendTo(_geometry);
    for (NavObstacle* o : _obstacles) o->AppendTo(_geometry);
    if (!_mesh.Build(_geometry, _settings)) Log::Warning("Navigation: the floors leave no walkable area");
}

NavPathStatus NavWorld::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, Vec3& end) {
    Refresh();
    if (!UsesMesh()) {
        corners.clear();
        corners.push_back(from);
        corners.push_back(to);
        end = to;
        return NavPathStatus::Complete;
    }
    return _mesh.FindPath(from, to, corners, end);
}

bool NavWorld::SamplePosition(Vec3 p, float maxDistance, Vec3& out) {
    Refresh();
    if (!UsesMesh()) {
        out = p;
        return true;
    }
    return _mesh.SamplePosition(p, maxDistance, out);
}

}  // namespace eng
