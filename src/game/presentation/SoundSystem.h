#pragma once
// Plays the game's sound effects through a fixed set of scene audio sources: the first free source is moved
// to the target, one of the sound's clips is picked at random and played once. No free source: no sound.
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

struct GameSound {
    GameSoundType Type = GameSoundType::None;
    std::vector<eng::AudioClip*> Clip;
    float Volume = 1;
    static void Describe(eng::TypeBuilder<GameSound>& b);
};

class SoundSystem : public eng::Component {
  public:
    // Once, at the position of `target`.
    void PlaySound(GameSoundType gameSoundType, eng::GameObject* target);
    // The pick-up sound at pitch 1 + 0.1 x count.
    void PlayInPitch(float count, eng::GameObject* target);
    void PlayInPitch(GameSoundType gameSoundType, float count, eng::GameObject* target);
    void PlayLoop(GameSoundType gameSoundType, eng::GameObject* target);
    void Init() {}
    void UpdateSoundsSettings() {}

    static void Describe(eng::TypeBuilder<SoundSystem>& b);

    std::vector<GameSound> _sounds;
    eng::AudioSource* _sourceMusic = nullptr;
    eng::AudioSource* _sourceSound = nullptr;
    std::vector<eng::AudioSource*> _sources;

  private:
    // Steps shared by every play: a free source and the sound, placed and set to the sound's volume.
    bool Prepare(GameSoundType type, eng::GameObject* target, eng::AudioSource*& source,
                 eng::AudioClip*& clip);
};
