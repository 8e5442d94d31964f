/*
 * Draws numbers and weighted picks from one generator per engine, so the order of calls decides
 * what each caller gets.
 */
#include "common/Random.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

Random& Random::Of(eng::Engine& engine) {
    return engine.Service<Random>();
}

Random& Random::Of(const eng::Component& component) {
    return Of(component.RunningEngine());
}

void Random::Seed(std::uint32_t seed) {
    _generator.seed(seed);
    // Unsigned overflow wraps, so any seed will do; seed 0 gives 0x9e3779b9, the value the field
    // starts with.
    _independentBase = seed * 2654435761u + 0x9e3779b9u;
}

std::uint32_t Random::NextIndependentSeed() {
    // Leaves _generator alone, so taking a seed does not shift later draws.
    return _independentBase++;
}

float Random::value() {
    std::uniform_int_distribution<std::int32_t> draw(0, 2147483646);
    float f = static_cast<float>(draw(_generator));
    return f * 4.656612873077392578125e-10f;
}

int Random::Range(int min, int max) {
    // An empty range uses up no draw.
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(_generator);
}

int Random::GetRandomItemIndexOfWeights(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float total = 0;
    for (float w : weights) total += w;
    float r = Range(0.0f, total);
    float acc = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3} and r = 2.5, 1 is too small, then 3 >= 1.5 picks index 1.
        if (weights[i] >= r - acc) return static_cast<int>(i);
        acc += weights[i];
    }
    // Only reachable through float rounding at the very top of the range.
    return static_cast<int>(weights.size()) - 1;
}
