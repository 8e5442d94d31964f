/*
 * Plays clips through a fixed set of OpenAL sources, called voices. StartVoice uploads the clip's
 * samples if needed, claims a free voice and returns a handle; StopVoice accepts that handle only
 * while the voice still belongs to the same play. The end-of-frame hook runs Update, which moves
 * the listener and placed voices and releases finished ones. Without a device the voice list stays
 * empty and starting or stopping does nothing.
 */
#include "AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "AudioClip.h"
#include "AudioListener.h"
#include "AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {
namespace {
// Must stay at or below 256, because a handle keeps the voice index in its low eight bits.
constexpr int kVoices = 32;
}  // namespace

struct AudioSystem::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    std::unordered_map<const void*, ALuint> buffers;  // by sample data
    struct Voice {
        ALuint source = 0;
        AudioSource* owner = nullptr;
        // Counts the plays this voice has served, so that an old handle can be told from the
        // current one.
        std::uint32_t generation = 0;
        bool busy = false;
    };
    std::vector<Voice> voices;

    bool Open() {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            // Undoes a half-finished opening, leaving the context null, which is what HasDevice()
            // tests.
            Close();
            return false;
        }
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        deviceName = name ? name : "";
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        voices.resize(kVoices);
        for (auto& v : voices) alGenSources(1, &v.source);
        return true;
    }
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and the
    // context must go before its device. It also copes with a device that never opened.
    void Close() {
        for (auto& v : voices) {
            if (v.source) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
        }
        voices.clear();
        for (auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer);
        buffers.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device) {
            alcCloseDevice(device);
            device = nullptr;
        }
    }
    // Uploads each sample array once and reuses it, so assets naming the same built-in share one
    // buffer. The array's address is the key, so samples must neither move nor change after the
    // first play. Returns 0 for a clip without samples.
    ALuint Buffer(const AudioClip& clip) {
        const auto& samples = clip.Samples();
        if (samples.empty()) return 0;
        auto it = buffers.find(samples.data());
        if (it != buffers.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.SampleRate());
        buffers[samples.data()] = b;
        return b;
    }
    bool Playing(const Voice& v) const {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    void Place(const Voice& v) {
        AudioSource& s = *v.owner;
        // The blend acts as a switch here, not a mix: 0.5 and below plays unplaced, anything above
        // is fully placed.
        if (s.spatialBlend > 0.5f) {
            Vec3 p = s.transform().Position();
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
            alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
            // With the clamped inverse model and default rolloff, gain is minDistance / distance:
            // at minDistance 5 a sound 20 away plays at 0.25, and past maxDistance it fades no
            // further. The maximum is kept from falling below the minimum.
            alSourcef(v.source, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
        } else {
            // Position zero relative to the listener means no direction and no fading, wherever
            // the listener goes.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
        }
    }
};

AudioSystem::AudioSystem(Engine* engine, bool openDevice) : _impl(std::make_unique<Impl>()), _engine(engine) {
    const char* env = std::getenv("MILL_AUDIO");
    // The variable can only turn sound off; any other value leaves the caller's choice.
    if (env && (std::strcmp(env, "off") == 0 || std::strcmp(env, "0") == 0)) openDevice = false;
    if (openDevice) {
        // A machine without sound hardware is normal here (servers, CI): keep the library from shouting.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        if (_impl->Open())
            Log::Info("audio device: " + _impl->deviceName);
        else
            Log::Info("no audio device: sounds stay silent");
    }
    if (_engine) {
        // A weak reference that lets the destructor tell whether the engine still exists before
        // touching it.
        _engineLife = _engine->Life();
        _engine->LendService<AudioSystem>(*this);
        _hook = _engine->AddPhaseHook(Engine::Phase::EndOfFrame, [this](float) { Update(); });
    }
}

AudioSystem::~AudioSystem() {
    if (_engine && !_engineLife.expired()) {
        // Unhooked before the device closes, because the hook captures this object.
        _engine->RemovePhaseHook(_hook);
        _engine->WithdrawService<AudioSystem>(*this);
    }
    _impl->Close();
}

AudioSystem* AudioSystem::Of(const Engine* engine) {
    return engine ? engine->FindService<AudioSystem>() : nullptr;
}

bool AudioSystem::HasDevice() const {
    return _impl->context != nullptr;
}

const std::string& AudioSystem::DeviceName() const {
    return _impl->deviceName;
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::max(0.0f, volume);
    if (HasDevice()) alListenerf(AL_GAIN, _masterVolume);
}

// Takes the first voice that is free or has run out. A running voice is never taken over, so when
// all 32 are playing the new sound is dropped with -1.
int AudioSystem::StartVoice(AudioSource& owner, const AudioClip& clip, float gain, float pitch, bool loop) {
    if (!HasDevice()) return -1;
    ALuint buffer = _impl->Buffer(clip);
    if (!buffer) return -1;
    for (std::size_t i = 0; i < _impl->voices.size(); ++i) {
        auto& v = _impl->voices[i];
        // The device is asked as well because the flag is cleared only in Update(); a voice that
        // ended since then can be reused at once.
        if (v.busy && _impl->Playing(v)) continue;
        alSourceStop(v.source);
        v.busy = true;
        v.owner = &owner;
        v.generation += 1;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_GAIN, std::max(0.0f, gain));
        // The device plays forward only; the busy time of the source already uses the magnitude.
        alSourcef(v.source, AL_PITCH, std::clamp(std::fabs(pitch), 0.05f, 8.0f));
        // Placed before playing, so the sound does not begin at the position left by the voice's
        // previous owner.
        _impl->Place(v);
        alSourcePlay(v.source);
        // Generation 3 on voice 5 gives 3 * 256 + 5 = 773. Masking the generation to 16 bits keeps
        // the handle positive, clear of the -1 that means no voice.
        return static_cast<int>((v.generation & 0xFFFFu) << 8 | static_cast<std::uint32_t>(i));
    }
    return -1;
}

void AudioSystem::StopVoice(int handle) {
    if (handle < 0 || !HasDevice()) return;
    auto i = static_cast<std::size_t>(handle & 0xFF);
    if (i >= _impl->voices.size()) return;
    auto& v = _impl->voices[i];
    // For handle 773 this compares 3 with the voice's current generation; a mismatch means the
    // voice now serves a later play, which must not be cut.
    if ((v.generation & 0xFFFFu) != (static_cast<std::uint32_t>(handle) >> 8)) return;
    alSourceStop(v.source);
    v.busy = false;
    v.owner = nullptr;
}

// Clearing the owner matters as much as the silence: Update() reads the owner's transform, and a
// source calls this from its destructor.
void AudioSystem::StopOwner(AudioSource& owner) {
    for (auto& v : _impl->voices) {
        if (v.owner != &owner) continue;
        if (HasDevice()) alSourceStop(v.source);
        v.busy = false;
        v.owner = nullptr;
    }
}

void AudioSystem::Update() {
    if (!HasDevice()) return;
    // With no enabled listener the device keeps the last position and orientation it was given.
    AudioListener* l = _engine ? AudioListener::Main(*_engine) : nullptr;
    if (l) {
        Transform& t = l->transform();
        Vec3 p = t.Position(), f = t.Forward(), u = t.Up();
        // The scene is left-handed (z forward); the device is right-handed: mirror z.
        ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (auto& v : _impl->voices) {
        if (!v.busy) continue;
        if (!_impl->Playing(v)) {
            v.busy = false;
            v.owner = nullptr;
            continue;
        }
        if (v.owner && v.owner->spatialBlend > 0.5f) {
            // Only the position is refreshed; the distance limits stay as they were when the play
            // started.
            Vec3 p = v.owner->transform().Position();
            alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
        }
    }
}

}  // namespace eng
