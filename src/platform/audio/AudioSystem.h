#pragma once
// The audio device: OpenAL Soft when a device opens, otherwise silence. Sources work the same either way
// (their busy time is their own); with a device each play takes a voice from a fixed set, the voices follow
// their objects, and the listener follows the enabled AudioListener.
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace eng {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem {
  public:
    // openDevice false (headless runs, tests) or MILL_AUDIO=off keeps it silent. With an engine it serves
    // that engine's sources (AudioSystem::Of) while it lives, and voices and the listener are updated at the
    // end of every frame.
    AudioSystem(Engine* engine, bool openDevice);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of `engine`, or null (no engine, or none made for it).
    static AudioSystem* Of(const Engine* engine);

    bool HasDevice() const;
    const std::string& DeviceName() const;
    // The gain of everything played (0 silences the run), kept for a device that opens later.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }

    // Used by sources: a voice plays `clip` for `owner`; returns its handle, or -1 when silent or all busy.
    int StartVoice(AudioSource& owner, const AudioClip& clip, float gain, float pitch, bool loop);
    void StopVoice(int handle);
    // Stops every voice of the owner and forgets it.
    void StopOwner(AudioSource& owner);
    // Positions, listener and finished voices.
    void Update();

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Engine* _engine = nullptr;
    std::weak_ptr<const void> _engineLife;
    EventToken _hook = 0;
    float _masterVolume = 1;
};

}  // namespace eng
