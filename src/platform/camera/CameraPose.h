#pragma once
// What a camera shows: where it is, which way it looks and how much it sees (the orthographic size, half
// the visible height in scene units). Virtual cameras produce poses; the brain blends them.
#include "platform/core/Math.h"

namespace eng {

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float size = 5;
};

// t = 0 gives `from`, t = 1 gives `to`; rotations take the shortest way.
CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);

}  // namespace eng
