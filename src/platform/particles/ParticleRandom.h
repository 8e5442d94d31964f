/*
 * Turns one 64-bit state into a stream of numbers, directions and points. Each draw goes through
 * Next and moves the state, so adding or reordering draws changes what later ones give.
 */
#pragma once
// The emitters' own small random source (PCG32), seeded per emitter so runs repeat exactly.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class ParticleRandom {
  public:
    void Seed(std::uint64_t seed) {
        _state = 0;
        Next();
        _state += seed;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = _state;
        _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Value(); }
    Vec3 OnUnitSphere() {
        float z = Range(-1, 1), phi = Range(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }
    // The cube root fills the volume evenly: a draw of 0.125 gives radius 0.5, so an eighth of the
    // points fall in the inner half.
    Vec3 InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

  private:
    std::uint64_t _state = 0x853c49e6748fea9bULL;
};

}  // namespace eng
