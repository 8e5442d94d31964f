#include "common/Random.h"

namespace {
std::mt19937& Shared() {
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

std::uint32_t& IndependentBase() {
    static std::uint32_t base = 0x9e3779b9u;
    return base;
}

std::mt19937& Random::Generator() {
    return Shared();
}
void Random::Seed(std::uint32_t seed) {
    Shared().seed(seed);
    IndependentBase() = seed * 2654435761u + 0x9e3779b9u;
}
std::uint32_t Random::NextIndependentSeed() {
    return IndependentBase()++;
}

float Random::value() {
    std::uniform_int_distribution<std::int32_t> draw(0, 2147483646);
    float f = static_cast<float>(draw(Shared()));
    return f * 4.656612873077392578125e-10f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(Shared());
}

int Random::GetRandomItemIndexOfWeights(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float total = 0;
    for (float w : weights) total += w;
    float r = Range(0.0f, total);
    float acc = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r - acc) return static_cast<int>(i);
        acc += weights[i];
    }
    // Only reachable through float rounding at the very top of the range.
    return static_cast<int>(weights.size()) - 1;
}
