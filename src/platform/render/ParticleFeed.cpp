#include "ParticleFeed.h"

#include "platform/particles/ParticleSystem.h"

namespace eng {

void FeedParticles(std::vector<ParticleBillboard>& out) {
    for (const ParticleSystem* system : ParticleSystem::EnabledSystems())
        for (const Particle& p : system->Particles())
            out.push_back({system->WorldPosition(p), p.size, p.color});
}

}  // namespace eng
