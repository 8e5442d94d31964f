#include "NavPath.h"

#include <cmath>

namespace eng {

float PlaneDistance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

NavPathStatus FinishPath(std::vector<Vec3>& corners, bool reached, Vec3 to, const NavSettings& settings,
                         Vec3& end) {
    Vec3 meshEnd = corners.back();
    if (reached && PlaneDistance(meshEnd, to) <= settings.offMeshReach &&
        std::fabs(meshEnd.y - to.y) <= settings.agentMaxClimb + settings.cellHeight) {
        // The last stretch leaves the mesh's margin and ends exactly on the asked spot.
        if (PlaneDistance(meshEnd, to) <= 1e-2f)
            corners.back() = to;
        else
            corners.push_back(to);
        end = to;
        return NavPathStatus::Complete;
    }
    end = meshEnd;
    return NavPathStatus::Partial;
}

}  // namespace eng
