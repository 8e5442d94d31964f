#pragma once
// What every walkable mesh does with a way once its search is done, whatever the mesh is made of.
#include <vector>

#include "NavMesh.h"
#include "NavSettings.h"
#include "platform/core/Math.h"

namespace eng {

// The distance seen from above: heights on the mesh sit a little off the floor.
float PlaneDistance(Vec3 a, Vec3 b);

// Ends the way `corners` found on the mesh toward `to`. When the search `reached` the destination's part of
// the mesh and `to` lies within the off-mesh reach and a climb of the way's end, the way goes on to `to`
// exactly and is complete; otherwise it ends on the mesh and is partial. `end` is set to where it ends.
NavPathStatus FinishPath(std::vector<Vec3>& corners, bool reached, Vec3 to, const NavSettings& settings,
                         Vec3& end);

}  // namespace eng
