/*
 * Fits the character with footstep probes, one under each object below it whose name contains
 * "Foot". All probes share one dust effect, one audio source and one list of clips, which are
 * therefore prepared before the first probe is set up.
 */
#include "player/CharacterInitializer.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "player/StepsController.h"

void CharacterInitializer::Describe(eng::TypeBuilder<CharacterInitializer>& b) {
    b.Field("stepsParticle", &CharacterInitializer::stepsParticle)
        .Field("mFootstepSounds", &CharacterInitializer::mFootstepSounds);
}

namespace {
void FindFeet(eng::GameObject& o, std::vector<eng::GameObject*>& out) {
    // The match is case-sensitive, and the search goes on below a match, so a "Foot" nested in
    // another gets a probe of its own.
    if (o.Name().find("Foot") != std::string::npos) out.push_back(&o);
    for (auto& c : o.Children()) FindFeet(*c, out);
}
}  // namespace

void CharacterInitializer::InitializePlayerComponent() {
    _audioSource = gameObject().GetComponent<eng::AudioSource>();
    _clips = mFootstepSounds;

    _dust = nullptr;
    if (stepsParticle && scene()) {
        // The probes work with a copy, so the particle object it is made from is neither activated
        // nor played here.
        eng::GameObject* copy = scene()->Instantiate(stepsParticle->gameObject(), nullptr);
        copy->SetActive(true);
        _dust = copy->GetComponent<eng::ParticleSystem>();
    }

    // The feet are gathered first: the probes' own objects are added under them.
    std::vector<eng::GameObject*> feet;
    // The search starts at the children, so the character's own name is not tested.
    for (auto& c : gameObject().Children()) FindFeet(*c, feet);
    _steps.clear();
    for (eng::GameObject* foot : feet) {
        eng::GameObject* step = scene()->CreateObject("Step", foot);
        step->transform().SetLocalPosition(eng::Vec3::Zero());
        auto* probe = step->AddComponent<StepsController>();
        // The clips are handed over by address, so they have to be the member list and not a local
        // one.
        probe->SetupSteps(_dust, _audioSource, &_clips);
        _steps.push_back(probe);
    }
}
