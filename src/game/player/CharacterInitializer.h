#pragma once
// Gives the worker's feet their footfall probes: one shared dust effect, the worker's sound source and the
// footstep clips (at least two, so a step never repeats the one before).
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace eng
class StepsController;

class CharacterInitializer : public eng::Component, public IPlayerInitializer {
  public:
    // The dust template; one copy is made for both feet.
    eng::ParticleSystem* stepsParticle = nullptr;
    std::vector<eng::AudioClip*> mFootstepSounds;

    static void Describe(eng::TypeBuilder<CharacterInitializer>& b);

    // Every object under the worker whose name contains "Foot" gets a "Step" child with a probe.
    void InitializePlayerComponent() override;

    const std::vector<StepsController*>& Steps() const { return _steps; }
    eng::ParticleSystem* Dust() const { return _dust; }
    eng::AudioSource* Source() const { return _audioSource; }

  private:
    eng::AudioSource* _audioSource = nullptr;
    eng::ParticleSystem* _dust = nullptr;
    // The clip list the probes share and reorder (the designer's list stays as authored).
    std::vector<eng::AudioClip*> _clips;
    std::vector<StepsController*> _steps;
};
