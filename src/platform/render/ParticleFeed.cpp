#include "ParticleFeed.h"

#include "platform/particles/ParticleSystem.h"

namespace eng {
namespace {
// 0..1 from a particle's seed, a different one per `salt`.
float Hash01(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t h = seed * 747796405u + salt * 2891336453u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}
}  // namespace

void FeedParticles(Engine& engine, std::vector<ParticleBillboard>& out) {
    for (const ParticleSystem* system : ParticleSystem::EnabledSystems(engine)) {
        ParticleLook look = system->look;
        float aspect = look == ParticleLook::Confetti ? 0.5f : 1.0f;
        bool turns = look != ParticleLook::Spot;
        for (const Particle& p : system->Particles()) {
            ParticleBillboard b{system->WorldPosition(p), p.size, p.color, look, 0, aspect};
            if (turns) {
                // Each particle starts at its own angle and turns at its own speed, either way.
                float speed = system->spin * (Hash01(p.randomSeed, 2) * 2 - 1);
                b.rotation = Hash01(p.randomSeed, 1) * 360 + speed * p.Age();
            }
            out.push_back(b);
        }
    }
}

}  // namespace eng
