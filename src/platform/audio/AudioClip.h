#pragma once
// A sound: mono 16-bit samples. Every clip of the game is synthesized at start-up (ClipSynth) and reached
// by name; a clip asset in content names one of them ({"type": "AudioClip", "synth": "coin"}), so scenes
// refer to sounds like to any other asset.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"

namespace eng {

template <class T>
class TypeBuilder;

class AudioClip : public Asset {
  public:
    std::string synth;  // name of the built-in clip this asset stands for

    static void Describe(TypeBuilder<AudioClip>& b);

    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    // The built-in clip of that name, or null. Synthesizes the whole set on first use.
    static AudioClip* Named(std::string_view name);
    static const std::vector<std::string>& BuiltInNames();

    // Name of the sound played (the built-in's name for assets).
    const std::string& Name() const;
    int SampleRate() const;
    const std::vector<std::int16_t>& Samples() const;
    // Seconds at pitch 1 (0 for an asset naming no known clip).
    float Length() const;

  private:
    const AudioClip& Source() const;
    std::string _name;
    int _sampleRate = 0;
    std::vector<std::int16_t> _samples;
};

}  // namespace eng
