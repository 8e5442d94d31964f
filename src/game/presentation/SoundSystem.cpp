/*
 * Turns a sound type into playback on one of a fixed list of audio sources. The play methods go
 * through Prepare, which picks an idle source, places it and sets its volume; the caller then sets
 * the pitch and starts the clip. A source counts as taken only while it is playing, so nobody has
 * to give it back.
 */
#include "presentation/SoundSystem.h"

#include "common/Random.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void GameSound::Describe(eng::TypeBuilder<GameSound>& b) {
    b.Field("Type", &GameSound::Type)
        .Field("Clip", &GameSound::Clip)
        .Field("Volume", &GameSound::Volume)
        .Range(0, 1);
}

void SoundSystem::Describe(eng::TypeBuilder<SoundSystem>& b) {
    b.Field("_sounds", &SoundSystem::_sounds)
        .Field("_sourceMusic", &SoundSystem::_sourceMusic)
        .Field("_sourceSound", &SoundSystem::_sourceSound)
        .Field("_sources", &SoundSystem::_sources);
}

bool SoundSystem::Prepare(GameSoundType type, eng::GameObject* target, eng::AudioSource*& source,
                          eng::AudioClip*& clip) {
    source = nullptr;
    for (eng::AudioSource* s : _sources)
        if (s && !s->IsPlaying()) {
            source = s;
            break;
        }
    const GameSound* sound = nullptr;
    for (const GameSound& g : _sounds)
        if (g.Type == type) {
            sound = &g;
            break;
        }
    // Both lookups come before any change: on false no source was moved and `clip` is unwritten,
    // so callers must return at once. If a type is listed twice, its first entry wins.
    if (!source || !sound) return false;
    if (target) source->transform().SetPosition(target->transform().Position());
    source->volume = sound->Volume;
    clip = Random::Of(*this).RandomValue(sound->Clip);
    return true;
}

void SoundSystem::PlaySound(GameSoundType gameSoundType, eng::GameObject* target) {
    eng::AudioSource* source;
    eng::AudioClip* clip;
    if (!Prepare(gameSoundType, target, source, clip)) return;
    source->loop = false;
    // Drops the clip an earlier PlayLoop may have left here; the one-shot gets its own as an
    // argument.
    source->clip = nullptr;
    source->pitch = 1;
    source->PlayOneShot(clip);
}

void SoundSystem::PlayInPitch(float count, eng::GameObject* target) {
    PlayInPitch(GameSoundType::PickUp, count, target);
}

void SoundSystem::PlayInPitch(GameSoundType gameSoundType, float count, eng::GameObject* target) {
    eng::AudioSource* source;
    eng::AudioClip* clip;
    if (!Prepare(gameSoundType, target, source, clip)) return;
    // A count of 5 gives pitch 1.5.
    source->pitch = 1 + 0.1f * count;
    source->PlayOneShot(clip);
}

void SoundSystem::PlayLoop(GameSoundType gameSoundType, eng::GameObject* target) {
    eng::AudioSource* source;
    eng::AudioClip* clip;
    if (!Prepare(gameSoundType, target, source, clip)) return;
    // A looping source goes on playing, so Prepare passes over it from now on.
    source->loop = true;
    source->pitch = 1;
    source->clip = clip;
    source->Play();
}
