#pragma once
// Synthesis of the game's sounds: short procedural recipes (tones, sweeps, filtered noise, envelopes), so the
// repository carries no audio files. Deterministic: the same samples on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SynthClip {
    std::string name;
    std::vector<std::int16_t> samples;
};

class ClipSynth {
  public:
    static constexpr int kSampleRate = 22050;
    // Every built-in clip: "pickup", "coin", "saw", "chop", "conveyor", "car_horn", "button_click",
    // "window_whoosh", "upgrade_chime", "buy_fanfare", "footstep_1", "footstep_2", "money_draw", "equip".
    static std::vector<SynthClip> All();
};

}  // namespace eng
