#pragma once
// Registers the particle emitter and its records with the type registry.
namespace eng {

void RegisterParticleTypes();

}  // namespace eng
