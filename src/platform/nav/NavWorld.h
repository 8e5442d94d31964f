#pragma once
// The walkable mesh of whatever is loaded: every active NavSurface and NavObstacle registers here, and the
// mesh is rebuilt from them on the first query after any of them came, went or changed (a scene load, an area
// opened). With no surface at all there is no mesh and ways are straight lines, so scenes without authored
// floors still move their characters.
#include <cstdint>
#include <vector>

#include "NavMesh.h"
#include "NavSettings.h"

namespace eng {

class Engine;

class NavSurface;
class NavObstacle;

class NavWorld {
  public:
    // The world of `engine`'s scenes.
    static NavWorld& Of(Engine& engine);
    NavWorld() = default;

    const NavSettings& Settings() const { return _settings; }
    void SetSettings(const NavSettings& settings);

    void AddSurface(NavSurface* surface);
    void RemoveSurface(NavSurface* surface);
    void AddObstacle(NavObstacle* obstacle);
    void RemoveObstacle(NavObstacle* obstacle);
    // Call after moving a surface or an obstacle: the mesh does not watch transforms.
    void MarkDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }

    // Rebuilds now if anything changed since the last build.
    void Refresh();
    // Counts the rebuilds: an agent whose path is older plans it again.
    std::uint32_t Generation() const { return _generation; }
    // True when surfaces exist (after Refresh): ways follow the mesh, not straight lines.
    bool UsesMesh() const { return !_surfaces.empty(); }
    const NavMesh& Mesh() const { return _mesh; }
    int SurfaceCount() const { return static_cast<int>(_surfaces.size()); }
    int ObstacleCount() const { return static_cast<int>(_obstacles.size()); }

    // Refreshes, then finds the way; a straight line when there is no surface.
    NavPathStatus FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, Vec3& end);
    // Refreshes, then finds the nearest walkable point within `maxDistance`; any point counts without
    // surfaces.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3& out);

  private:
    NavSettings _settings;
    NavMesh _mesh;
    NavGeometry _geometry;
    std::vector<NavSurface*> _surfaces;
    std::vector<NavObstacle*> _obstacles;
    bool _dirty = false;
    std::uint32_t _generation = 0;
};

}  // namespace eng
