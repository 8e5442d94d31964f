/*
 * Mixes two camera poses part by part, returning either end unchanged once t reaches it.
 */
#include "CameraPose.h"

namespace eng {

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            Lerp(from.size, to.size, t)};
}

}  // namespace eng
