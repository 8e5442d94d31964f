#pragma once
// How an emitter's particles look when drawn: the simulation does not care, the renderer reads it.
#include <cstdint>

namespace eng {

enum class ParticleLook : std::int32_t {
    Spot = 0,      // a soft round spot (dust, steam, glow)
    Chip = 1,      // a small rounded square that tumbles (wood chips, sawdust)
    Spark = 2,     // a four-pointed glint (coin sparkle)
    Confetti = 3,  // a paper strip, twice as long as wide, that tumbles
};

}  // namespace eng
