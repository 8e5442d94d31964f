#pragma once
// Hands the live particles of every enabled emitter to the renderer, one billboard each, in scene
// coordinates. Meant as the renderer's particle source:
//
//   renderer.SetParticleSource([&engine](auto& out) { eng::FeedParticles(engine, out); });
#include <vector>

#include "ParticleBillboard.h"

namespace eng {

class Engine;

// Appends a billboard per live particle of ParticleSystem::EnabledSystems(): its position in the scene, its
// current size and colour. Appends nothing when no emitter is enabled.
void FeedParticles(Engine& engine, std::vector<ParticleBillboard>& out);

}  // namespace eng
