/*
 * Computes the game's sounds from oscillators and filtered noise. Each recipe allocates a silent
 * float buffer and mixes layers into it by addition, or writes samples directly, sometimes
 * followed by a filter or flutter over the whole buffer. All() passes each result through
 * Finish(), which scales it to a common peak and converts it to 16 bits, so gains inside a recipe
 * matter only relative to each other. Noise seeds are fixed, so a recipe draws the same noise each
 * time.
 */
#include "ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

// A fraction of a sample is dropped, and the buffer starts silent because the layers add to it.
Buffer Make(float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Reproducible white noise in [-1, 1].
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits span 0 to 16777215; dividing by half of that and subtracting 1 gives -1
        // to 1. The low bits of such a generator are the least random and are dropped.
        return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;
    }
};

enum class Wave { Sine, Square, Saw, Triangle };

// Phase counts cycles, not radians, and only its fraction is used: 2.25 is a quarter into a wave.
float Osc(Wave w, float phase) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
        case Wave::Triangle:
            // Starts at 1, crosses 0 at a quarter, reaches -1 at a half and climbs back.
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    return 0;
}

// Attack, then exponential decay with time constant `decay`, cut at `length`.
float Env(float t, float attack, float decay, float length) {
    if (t < 0 || t > length) return 0;
    // A zero attack starts at full level, which also avoids dividing by zero.
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // Fades the last 10 ms in a straight line: with 5 ms left the factor is 0.5.
    float tail = std::min(1.0f, (length - t) / 0.01f);  // no click at the cut
    return a * std::exp(-t / decay) * tail;
}

// A tone whose frequency glides from f0 to f1 over its length.
void Tone(Buffer& b, Wave w, float start, float length, float f0, float f1, float gain, float attack,
          float decay) {
    float phase = 0;
    auto first = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    // The second test cuts a layer that would run past the end of the buffer.
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = f0 + (f1 - f0) * (t / length);
        // Summing the steps keeps the wave continuous while the frequency glides; computing phase
        // as frequency times time would bend the pitch wrongly.
        phase += f / kRate;
        b[first + i] += gain * Env(t, attack, decay, length) * Osc(w, phase);
    }
}

// Noise through a one-pole low-pass whose cutoff glides from c0 to c1 (0..1 of the way to unfiltered).
void NoiseBurst(Buffer& b, std::uint32_t seed, float start, float length, float c0, float c1, float gain,
                float attack, float decay) {
    Noise n(seed);
    float y = 0;
    auto first = static_cast<std::size_t>(start * kRate);
    auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float c = c0 + (c1 - c0) * (t / length);
        // Moves y by the fraction c toward the new noise value: at 1 the noise passes unchanged,
        // at 0.1 fast changes are mostly smoothed away.
        y += c * (n.Next() - y);
        b[first + i] += gain * Env(t, attack, decay, length) * y;
    }
}

std::vector<std::int16_t> Finish(Buffer& b, float peak = 0.7f) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // Scales the loudest sample to the peak, by default 0.7 of full scale or about 22937. An
    // all-zero buffer gets factor 0 instead of a division by zero.
    float k = m > 0 ? peak / m : 0;
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i] * k, -1.0f, 1.0f) * 32767.0f));
    return out;
}

// A hollow wooden knock: what a log or a board makes landing on the stack (played higher item by item).
Buffer Pickup() {
    Buffer b = Make(0.11f);
    Tone(b, Wave::Triangle, 0, 0.11f, 760, 600, 1, 0.002f, 0.035f);
    Tone(b, Wave::Sine, 0, 0.11f, 1520, 1200, 0.35f, 0.002f, 0.02f);
    NoiseBurst(b, 19, 0, 0.02f, 0.8f, 0.5f, 0.35f, 0.0005f, 0.006f);
    return b;
}

// Two notes in sequence: the second starts at 0.06 s, exactly where the first ends, and fills the
// rest of the 0.28 s. The quieter sine an octave above it adds brightness.
Buffer Coin() {
    Buffer b = Make(0.28f);
    Tone(b, Wave::Square, 0, 0.06f, 988, 988, 0.5f, 0.002f, 0.05f);
    Tone(b, Wave::Square, 0.06f, 0.22f, 1319, 1319, 0.5f, 0.002f, 0.08f);
    Tone(b, Wave::Sine, 0.06f, 0.22f, 2638, 2638, 0.2f, 0.002f, 0.05f);
    return b;
}

// The blade biting into a log: a whine that drops as it loads, wood noise, the motor's hum underneath.
Buffer Saw() {
    Buffer b = Make(0.7f);
    Tone(b, Wave::Saw, 0, 0.7f, 1250, 980, 0.25f, 0.03f, 1.5f);
    Tone(b, Wave::Sine, 0, 0.7f, 2500, 1960, 0.1f, 0.03f, 1.0f);
    Tone(b, Wave::Saw, 0, 0.7f, 110, 110, 0.35f, 0.05f, 3.0f);
    NoiseBurst(b, 7, 0, 0.7f, 0.35f, 0.6f, 0.45f, 0.04f, 1.2f);
    // The teeth: a fast flutter.
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Swings the level between 0.5 and 1, 32 times a second, over all layers together.
        b[i] *= 0.75f + 0.25f * std::sin(kTau * 32.0f * t);
    }
    return b;
}

// A noise burst that grows duller as it fades, over a low tone falling from 190 to 90 Hz.
Buffer Chop() {
    Buffer b = Make(0.18f);
    NoiseBurst(b, 11, 0, 0.18f, 0.6f, 0.1f, 1, 0.001f, 0.035f);
    Tone(b, Wave::Sine, 0, 0.18f, 190, 90, 0.9f, 0.001f, 0.05f);
    return b;
}

Buffer Conveyor() {
    // Whole cycles of every partial in one second, so the clip loops without a seam.
    Buffer b = Make(1.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = 0.6f * std::sin(kTau * 60 * t) + 0.3f * std::sin(kTau * 120 * t) +
               0.15f * std::sin(kTau * 180 * t);
        // A slow swell between 0.7 and 1, four times a second; the noise below is added afterwards
        // and stays level.
        b[i] *= 0.85f + 0.15f * std::sin(kTau * 4 * t);
    }
    Noise n(23);
    float y = 0;
    for (float& v : b) {
        y += 0.05f * (n.Next() - y);
        v += 0.8f * y;
    }
    return b;
}

Buffer CarHorn() {
    Buffer b = Make(0.5f);
    Tone(b, Wave::Square, 0, 0.5f, 392, 392, 0.5f, 0.02f, 3.0f);
    Tone(b, Wave::Square, 0, 0.5f, 494, 494, 0.5f, 0.02f, 3.0f);
    // Soften the square edges a little.
    float y = 0;
    for (float& v : b) {
        // The same one-pole low-pass as in NoiseBurst, run over the finished mix, so both notes
        // share the filter.
        y += 0.35f * (v - y);
        v = y;
    }
    return b;
}

Buffer ButtonClick() {
    Buffer b = Make(0.05f);
    Tone(b, Wave::Sine, 0, 0.05f, 1800, 1200, 1, 0.001f, 0.012f);
    NoiseBurst(b, 3, 0, 0.02f, 0.9f, 0.9f, 0.4f, 0.0005f, 0.004f);
    return b;
}

Buffer WindowWhoosh() {
    Buffer b = Make(0.32f);
    Noise n(5);
    float y = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The filter opens from 0.02 to 0.27 at the middle, 0.16 s, and closes again, so the noise
        // brightens and dulls like something passing.
        float c = 0.02f + 0.25f * std::sin(3.14159265f * t / 0.32f);
        y += c * (n.Next() - y);
        float env = std::sin(3.14159265f * t / 0.32f);
        // Squaring the half sine makes the sound swell in and die out gently at both ends.
        b[i] = y * env * env;
    }
    return b;
}

Buffer UpgradeChime() {
    Buffer b = Make(0.75f);
    const float notes[] = {1047, 1319, 1568, 2093};
    for (int k = 0; k < 4; ++k) {
        float s = 0.09f * static_cast<float>(k);
        // Notes start 0.09 s apart and each may ring to the end of the clip, so they overlap into
        // a chord.
        Tone(b, Wave::Sine, s, 0.75f - s, notes[k], notes[k], 0.5f, 0.003f, 0.2f);
        // A factor of 2.76 is no whole multiple of the note, which gives a bell-like ring; it
        // decays faster than the note itself.
        Tone(b, Wave::Sine, s, 0.75f - s, notes[k] * 2.76f, notes[k] * 2.76f, 0.12f, 0.003f, 0.08f);
    }
    return b;
}

Buffer BuyFanfare() {
    Buffer b = Make(0.95f);
    const float notes[] = {523, 659, 784, 1047};
    const float starts[] = {0, 0.11f, 0.22f, 0.33f};
    // Each note begins where the one before ends, and the last, at 0.33 s, holds for 0.62 s to
    // fill the 0.95 s exactly. Changing one start or length means adjusting its neighbours.
    const float lengths[] = {0.11f, 0.11f, 0.11f, 0.62f};
    for (int k = 0; k < 4; ++k) {
        Tone(b, Wave::Saw, starts[k], lengths[k], notes[k], notes[k], 0.4f, 0.01f, k == 3 ? 0.35f : 0.2f);
        // A quieter square an octave below thickens each note.
        Tone(b, Wave::Square, starts[k], lengths[k], notes[k] * 0.5f, notes[k] * 0.5f, 0.15f, 0.01f, 0.2f);
    }
    float y = 0;
    for (float& v : b) {
        y += 0.3f * (v - y);
        v = y;
    }
    return b;
}

// Cutoff and thump are starting values that fall during the step: 0.35 and 110 Hz end at 0.14 and
// 66 Hz. Different seeds and values keep two steps from sounding identical.
Buffer Footstep(std::uint32_t seed, float cutoff, float thump) {
    Buffer b = Make(0.1f);
    NoiseBurst(b, seed, 0, 0.1f, cutoff, cutoff * 0.4f, 1, 0.002f, 0.025f);
    Tone(b, Wave::Sine, 0, 0.1f, thump, thump * 0.6f, 0.6f, 0.002f, 0.03f);
    return b;
}

Buffer MoneyDraw() {
    Buffer b = Make(0.08f);
    Tone(b, Wave::Triangle, 0, 0.08f, 1500, 1500, 0.8f, 0.001f, 0.025f);
    Tone(b, Wave::Sine, 0, 0.08f, 3000, 3000, 0.3f, 0.001f, 0.015f);
    return b;
}

Buffer Equip() {
    Buffer b = Make(0.3f);
    Tone(b, Wave::Triangle, 0, 0.3f, 420, 940, 0.7f, 0.01f, 0.12f);
    // Enters at 0.12 s, an octave above the 940 Hz the glide is heading for.
    Tone(b, Wave::Sine, 0.12f, 0.18f, 1880, 1880, 0.25f, 0.003f, 0.05f);
    return b;
}

}  // namespace

// The names given here are the keys AudioClip::Named() searches and content refers to, so renaming
// one silences the assets that use it.
std::vector<SynthClip> ClipSynth::All() {
    std::vector<SynthClip> out;
    // The buffer is taken by value to give Finish(), which wants a modifiable reference, a named
    // object to bind to.
    auto add = [&out](const char* name, Buffer b) { out.push_back({name, Finish(b)}); };
    add("pickup", Pickup());
    add("coin", Coin());
    add("saw", Saw());
    add("chop", Chop());
    add("conveyor", Conveyor());
    add("car_horn", CarHorn());
    add("button_click", ButtonClick());
    add("window_whoosh", WindowWhoosh());
    add("upgrade_chime", UpgradeChime());
    add("buy_fanfare", BuyFanfare());
    add("footstep_1", Footstep(31, 0.35f, 110));
    add("footstep_2", Footstep(47, 0.25f, 90));
    add("money_draw", MoneyDraw());
    add("equip", Equip());
    return out;
}

}  // namespace eng
