/*
 * Detects when a foot meets the ground and answers with dust and a footstep sound. SetupSteps
 * stores the shared effect, source and clip list and starts StepRoutine, which casts a short ray
 * downward and calls Step on each new contact. A foot resting on the ground does not step again
 * until it has been lifted.
 */
#include "player/StepsController.h"

#include <utility>

#include "common/GameLayers.h"
#include "common/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"

void StepsController::SetupSteps(eng::ParticleSystem* ps, eng::AudioSource* source,
                                 std::vector<eng::AudioClip*>* clips) {
    _ps = ps;
    _mAudioSource = source;
    _mFootstepSounds = clips;
    _mask = GameLayers::GROUND_MASK;
    StartRoutine(StepRoutine());
}

eng::Routine StepsController::StepRoutine() {
    co_await eng::Wait(kStartDelay);
    while (true) {
        eng::RaycastHit hit;
        bool grounded = eng::PhysicsWorld::Of(RunningEngine())
                            .Raycast(transform().Position(), -eng::Vec3::Up(), kProbeLength, _mask, hit);
        // The flag begins true, so a foot that starts on the ground makes no step until it has
        // first left it.
        if (grounded && hit.distance < kContact && !_onStep) {
            _onStep = true;
            Step();
            co_await eng::Wait(kPause);
            continue;
        }
        // A foot in the air (the probe finds nothing) is off the ground.
        if (!grounded || hit.distance > kContact) _onStep = false;
        co_await eng::NextFrame();
    }
}

void StepsController::Step() {
    if (_ps) {
        _ps->transform().SetPosition(transform().Position());
        _ps->Play();
    }
    PlayStepSound();
}

void StepsController::PlayStepSound() {
    if (!_mFootstepSounds || !_mAudioSource) return;
    auto& clips = *_mFootstepSounds;
    const int n = static_cast<int>(clips.size());
    if (n < 2) return;
    // Slot 0 is left out of the draw, and the swap below puts the new pick there. With clips A, B,
    // C and a draw of 2, C plays and the list becomes C, B, A.
    const int j = Random::Of(*this).Range(1, n);
    _mAudioSource->PlayOneShot(clips[static_cast<std::size_t>(j)]);
    std::swap(clips[static_cast<std::size_t>(j)], clips[0]);
}
