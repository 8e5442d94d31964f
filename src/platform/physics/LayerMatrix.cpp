/*
 * Edits the symmetric layer masks, writing a pair's bit in both rows so lookups agree either way
 * round.
 */
#include "LayerMatrix.h"

namespace eng {

void LayerMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (collide) {
        _masks[ua] |= 1u << b;
        _masks[ub] |= 1u << a;
    } else {
        _masks[ua] &= ~(1u << b);
        _masks[ub] &= ~(1u << a);
    }
}

void LayerMatrix::Assign(const std::function<bool(int, int)>& collide) {
    // Starting b at a includes each layer's pairing with itself.
    for (int a = 0; a < kLayers; ++a)
        for (int b = a; b < kLayers; ++b) Set(a, b, collide(a, b) && collide(b, a));
}

}  // namespace eng
