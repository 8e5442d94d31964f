/*
 * Calls each module's registration function in turn, engine types first and game types last, and
 * keeps no state; both validation and play call it before they open the content folder, which may
 * name these types.
 */
#include "ContentTypes.h"

#include "bootstrap/GameTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

void RegisterAllTypes() {
    eng::RegisterRenderTypes();
    eng::RegisterCameraTypes();
    eng::RegisterInputTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    eng::RegisterAnimTypes();
    eng::RegisterParticleTypes();
    eng::RegisterNavTypes();
    RegisterGameTypes();
}
