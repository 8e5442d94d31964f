#pragma once
// A walkable polygon mesh built from triangles, and the path queries on it. The mesh library stays inside
// the .cpp; queries reuse buffers sized once, so they allocate only when a caller's list must grow.
#include <cstdint>
#include <memory>
#include <vector>

#include "NavGeometry.h"
#include "NavSettings.h"
#include "platform/core/Math.h"

namespace eng {

enum class NavPathStatus {
    Complete,  // the path ends at the asked destination
    Partial,   // the destination cannot be reached: the path ends at the nearest reachable spot
    Invalid,   // no path: the start lies too far from the mesh, or there is no mesh
};

class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False (and an empty mesh) when the geometry holds no walkable area.
    bool Build(const NavGeometry& geometry, const NavSettings& settings);
    void Clear();
    bool IsBuilt() const;
    int PolygonCount() const;
    // A digest of the built mesh: two builds of the same geometry give the same one, a mesh that differs in
    // any polygon, link or height almost surely another. 0 without a mesh.
    std::uint64_t Fingerprint() const;
    const NavSettings& Settings() const { return _settings; }

    // The corners of the way from `from` to `to`, the first being where the way starts on the mesh and the
    // last `end`: the destination itself when it is reachable (also when it lies within `offMeshReach` of
    // the mesh), otherwise the nearest reachable spot.
    NavPathStatus FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, Vec3& end) const;
    // The nearest point of the mesh within `maxDistance` (in the plane) of `p`.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3& out) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    NavSettings _settings;
};

}  // namespace eng
