/*
 * Adds the surface, obstacle and agent components to the shared type registry, each under its own
 * class name.
 */
#include "NavTypes.h"

#include "NavAgent.h"
#include "NavObstacle.h"
#include "NavSurface.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterNavTypes() {
    auto& r = TypeRegistry::Instance();
    r.AddComponent<NavSurface>("NavSurface");
    r.AddComponent<NavObstacle>("NavObstacle");
    r.AddComponent<NavAgent>("NavAgent");
}

}  // namespace eng
