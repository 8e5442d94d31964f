#include "ParticleFeed.h"

#include "platform/particles/ParticleSystem.h"

namespace eng {

void FeedParticles(Engine& engine, std::vector<ParticleBillboard>& out) {
    for (const ParticleSystem* system : ParticleSystem::EnabledSystems(engine))
        for (const Particle& p : system->Particles())
            out.push_back({system->WorldPosition(p), p.size, p.color});
}

}  // namespace eng
