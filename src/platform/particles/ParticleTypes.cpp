/*
 * Makes the particle enums, the burst record and the emitter known to the type registry by name.
 */
#include "ParticleTypes.h"

#include "ParticleSystem.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterParticleTypes() {
    // These numbers repeat the enumerators' values, so both places must change together.
    Enums::Register<ParticleShape>("ParticleShape", {{"Point", 0}, {"Sphere", 1}, {"Cone", 2}});
    Enums::Register<ParticleSpace>("ParticleSpace", {{"Local", 0}, {"World", 1}});
    Enums::Register<ParticleLook>("ParticleLook", {{"Spot", 0}, {"Chip", 1}, {"Spark", 2}, {"Confetti", 3}});
    TypeRegistry& r = TypeRegistry::Instance();
    r.AddRecord<ParticleBurst>("ParticleBurst");
    r.AddComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace eng
