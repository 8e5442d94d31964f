#pragma once
// A sound emitter on a scene object. Play() plays its clip (looping if asked); PlayOneShot() lays a clip over
// whatever plays, without touching the source's own clip.
//
// A source is busy from a play until the sound would end: clip length / pitch seconds later (never, for a
// loop, until Stop). This is kept on the engine's unscaled clock whether or not an audio device exists, so
// headless runs and tests see the same busy times as a windowed run. Pitch and volume are read when a play
// starts; the position follows the object while the sound plays.
#include <cstdint>

#include "platform/core/Component.h"

namespace eng {

template <class T>
class TypeBuilder;
class AudioClip;
class AudioSystem;

class AudioSource : public Component {
  public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    // 0: heard alike everywhere; 1: placed at the object, fading with distance from the listener.
    float spatialBlend = 0;
    float minDistance = 5;
    float maxDistance = 60;

    static void Describe(TypeBuilder<AudioSource>& b);

    AudioSource() = default;
    ~AudioSource() override;

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    // Seconds until the source is free (0 when it is).
    double BusyFor() const;

    // What the last play used (tests and diagnostics).
    const AudioClip* LastClip() const { return _lastClip; }
    float LastPitch() const { return _lastPitch; }
    float LastVolume() const { return _lastVolume; }
    int PlayCount() const { return _playCount; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    double Now() const;
    AudioSystem* Audio() const;
    void Started(const AudioClip* c, float pitch, float volume, double end, bool main);

    double _mainEnd = 0;  // infinity while a loop plays
    double _oneShotEnd = 0;
    int _mainVoice = -1;
    const AudioClip* _lastClip = nullptr;
    float _lastPitch = 1, _lastVolume = 1;
    int _playCount = 0;
};

}  // namespace eng
