/*
 * Serves two kinds of clip through one class: built-in clips that own samples, and content assets
 * that only name a built-in. A sample rate above zero marks the first kind; Source() sends the
 * second to the bank, or to a silent clip when the name is unknown. The bank is filled once, on
 * the first lookup.
 */
#include "AudioClip.h"

#include <memory>

#include "ClipSynth.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
struct Bank {
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<std::string> names;
    Bank() {
        for (auto& c : ClipSynth::All()) {
            names.push_back(c.name);
            // Held by pointer so that the addresses Named() hands out survive growth of the list.
            // The name is copied because it was also stored above; the samples are moved.
            clips.push_back(
                std::make_unique<AudioClip>(c.name, ClipSynth::kSampleRate, std::move(c.samples)));
        }
    }
};
Bank& TheBank() {
    static Bank bank;
    return bank;
}
const AudioClip& Silence() {
    static AudioClip none;
    return none;
}
}  // namespace

void AudioClip::Describe(TypeBuilder<AudioClip>& b) {
    b.Field("synth", &AudioClip::synth);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {}

AudioClip* AudioClip::Named(std::string_view name) {
    for (auto& c : TheBank().clips)
        if (c->_name == name) return c.get();
    return nullptr;
}

const std::vector<std::string>& AudioClip::BuiltInNames() {
    return TheBank().names;
}

const AudioClip& AudioClip::Source() const {
    if (_sampleRate > 0) return *this;
    if (const AudioClip* c = Named(synth)) return *c;
    return Silence();
}

// An asset reports the name it asks for even when no built-in has it.
const std::string& AudioClip::Name() const {
    return _sampleRate > 0 ? _name : synth;
}

int AudioClip::SampleRate() const {
    return Source()._sampleRate;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    return Source()._samples;
}

float AudioClip::Length() const {
    const AudioClip& s = Source();
    return s._sampleRate > 0 ? static_cast<float>(s._samples.size()) / static_cast<float>(s._sampleRate)
                             : 0.0f;
}

}  // namespace eng
