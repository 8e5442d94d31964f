#include "RenderTypes.h"

#include "Camera.h"
#include "Light.h"
#include "MeshRenderer.h"
#include "PoseRig.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterRenderTypes() {
    Enums::Register<MeshKind>("MeshKind", {{"Box", static_cast<int>(MeshKind::Box)},
                                           {"Cylinder", static_cast<int>(MeshKind::Cylinder)},
                                           {"Sphere", static_cast<int>(MeshKind::Sphere)},
                                           {"Capsule", static_cast<int>(MeshKind::Capsule)},
                                           {"Cone", static_cast<int>(MeshKind::Cone)},
                                           {"Plane", static_cast<int>(MeshKind::Plane)},
                                           {"RoundedBox", static_cast<int>(MeshKind::RoundedBox)},
                                           {"RoundedCylinder", static_cast<int>(MeshKind::RoundedCylinder)},
                                           {"Dome", static_cast<int>(MeshKind::Dome)},
                                           {"Wedge", static_cast<int>(MeshKind::Wedge)},
                                           {"Torus", static_cast<int>(MeshKind::Torus)},
                                           {"Crumple", static_cast<int>(MeshKind::Crumple)}});
    auto& registry = TypeRegistry::Instance();
    registry.AddComponent<MeshRenderer>("MeshRenderer");
    registry.AddComponent<Camera>("Camera");
    registry.AddComponent<Light>("Light");
    registry.AddRecord<PoseSettings>("PoseSettings");
    registry.AddComponent<PoseRig>("PoseRig");
}

}  // namespace eng
