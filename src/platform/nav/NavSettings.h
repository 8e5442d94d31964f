#pragma once
// How the walkable mesh is built and searched. Distances are scene units, angles degrees.
#include "platform/core/Math.h"

namespace eng {

struct NavSettings {
    float cellSize = 0.1f;     // plane resolution of the voxel grid
    float cellHeight = 0.02f;  // vertical resolution; mesh heights may sit up to this above the floor
    float agentRadius = 0.3f;  // the mesh keeps this far from walls and obstacles
    float agentHeight = 1.8f;  // clearance a walkable spot needs
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    // A destination this far (in the plane) from the mesh is still walked to, straight from the mesh's edge:
    // points beside counters and machines lie inside the margin the agent radius keeps free.
    float offMeshReach = 1.0f;
    // Half size of the box searched for the mesh around a start or a destination.
    Vec3 searchExtents{2.0f, 2.0f, 2.0f};
};

}  // namespace eng
