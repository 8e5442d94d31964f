/*
 * Makes the render module's enums, components, records and assets known by name, so that they can
 * be found through Enums and TypeRegistry. A single function does it all, with the enum name
 * tables first and the types after them.
 */
#include "RenderTypes.h"

#include "Camera.h"
#include "Figure.h"
#include "FigureLook.h"
#include "Light.h"
#include "MeshRenderer.h"
#include "PoseRig.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterRenderTypes() {
    // These values are taken from the enumerators, so reordering MeshKind leaves the table right;
    // a new shape still needs its own entry.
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
                                           {"Crumple", static_cast<int>(MeshKind::Crumple)},
                                           {"Ball", static_cast<int>(MeshKind::Ball)}});
    // The numbers for hair, hats and tools are written out here, so they have to be kept equal to
    // the enumerators' values by hand.
    Enums::Register<FigureHair>("FigureHair", {{"Bald", 0}, {"Short", 1}, {"Long", 2}, {"Bun", 3}});
    Enums::Register<FigureHat>(
        "FigureHat", {{"None", 0}, {"Cap", 1}, {"HardHat", 2}, {"Beanie", 3}, {"Crown", 4}, {"TopHat", 5}});
    Enums::Register<FigureTool>("FigureTool", {{"None", 0}, {"Axe", 1}, {"Saw", 2}});
    auto& registry = TypeRegistry::Instance();
    registry.AddComponent<MeshRenderer>("MeshRenderer");
    registry.AddComponent<Camera>("Camera");
    registry.AddComponent<Light>("Light");
    // PoseSettings is a plain record, not a component: it is the type of PoseRig's `settings`
    // field.
    registry.AddRecord<PoseSettings>("PoseSettings");
    registry.AddComponent<PoseRig>("PoseRig");
    // The look is registered as an asset, apart from the Figure component.
    registry.AddAsset<FigureLook>("FigureLook");
    registry.AddComponent<Figure>("Figure");
}

}  // namespace eng
