#pragma once
// A footfall probe on one foot: while the foot touches the ground it raises dust and plays a step. Both
// feet share the dust effect, the sound source and the clip list, so the clip just played (kept first in the
// list) is never picked for the next step by either foot.
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace eng

class StepsController : public eng::Component {
  public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kProbeLength = 1.0f;
    static constexpr float kContact = 0.1f;
    static constexpr float kPause = 0.1f;

    // `clips` is shared by the feet and reordered by every step; it must outlive the probes.
    void SetupSteps(eng::ParticleSystem* ps, eng::AudioSource* source, std::vector<eng::AudioClip*>* clips);

    bool OnStep() const { return _onStep; }
    int Mask() const { return _mask; }

  private:
    eng::Routine StepRoutine();
    void Step();
    void PlayStepSound();

    int _mask = 0;
    bool _onStep = true;
    eng::ParticleSystem* _ps = nullptr;
    std::vector<eng::AudioClip*>* _mFootstepSounds = nullptr;
    eng::AudioSource* _mAudioSource = nullptr;
};
