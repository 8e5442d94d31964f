#pragma once
// Hands the live particles of every enabled emitter to the renderer, one billboard each, in scene
// coordinates. Meant as the renderer's particle source:
//
//   renderer.SetParticleSource(eng::FeedParticles);
#include <vector>

#include "ParticleBillboard.h"

namespace eng {

// Appends a billboard per live particle of ParticleSystem::EnabledSystems(): its position in the scene, its
// current size and colour. Appends nothing when no emitter is enabled.
void FeedParticles(std::vector<ParticleBillboard>& out);

}  // namespace eng
