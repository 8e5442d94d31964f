/*
 * Enters one record and three components, each under its type name as a string, in the shared type
 * registry.
 */
#include "presentation/PresentationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "presentation/CameraController.h"
#include "presentation/Celebration.h"
#include "presentation/SoundSystem.h"

void RegisterPresentationTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddRecord<GameSound>("GameSound");
    r.AddComponent<SoundSystem>("SoundSystem");
    r.AddComponent<CameraController>("CameraController");
    r.AddComponent<Celebration>("Celebration");
}
