#pragma once
// The game's random source and its picks: one per engine (Random::Of), so two runs in one process draw
// apart, and a run seeded alike (--seed) draws alike. Main thread only; no lock.
#include <cstdint>
#include <random>
#include <vector>

#include "common/Interfaces.h"

class RandomizedByWeightWrapper : public IRandomizedByWeight {
  public:
    explicit RandomizedByWeightWrapper(float weight) : _weight(weight) {}
    float RandomWeight() const override { return _weight; }

  private:
    float _weight;
};

template <class E>
class RandomItem : public IRandomizedByWeight {
  public:
    E Type{};
    float Weight = 0;
    float RandomWeight() const override { return Weight; }
};

namespace eng {
class Component;
class Engine;
}  // namespace eng

class Random {
  public:
    static Random& Of(eng::Engine& engine);
    // The source of the engine that runs the component's scene.
    static Random& Of(const eng::Component& component);

    // A uniform integer of [0, 2147483646] times 2^-31 in float arithmetic: [0, 1], the largest draws
    // giving 1.
    float value();
    float Range(float min, float max) { return min + (max - min) * value(); }
    // min .. max-1; min when equal.
    int Range(int min, int max);

    template <class T>
    T RandomValue(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    T RandomValue(const std::vector<T>* list) {
        return list ? RandomValue(*list) : T{};
    }

    // Weighted choice; -1 when empty. An element with weight w is chosen with probability w / total.
    template <class T>
    int GetRandomItemIndex(const std::vector<T>& items) {
        std::vector<float> weights;
        weights.reserve(items.size());
        for (const auto& i : items) weights.push_back(WeightOf(i));
        return GetRandomItemIndexOfWeights(weights);
    }
    int GetRandomItemIndexOfWeights(const std::vector<float>& weights);
    template <class T>
    T GetRandomItem(const std::vector<T>& items) {
        int i = GetRandomItemIndex(items);
        return i < 0 ? T{} : items[static_cast<std::size_t>(i)];
    }

    // Seeds the generator (headless runs are repeatable with --seed).
    void Seed(std::uint32_t seed);
    std::mt19937& Generator() { return _generator; }
    // Seeds for generators made for one call (shuffles): distinct per call, repeatable for a given Seed.
    std::uint32_t NextIndependentSeed();

  private:
    std::mt19937 _generator{5489u};
    std::uint32_t _independentBase = 0x9e3779b9u;

    static float WeightOf(const IRandomizedByWeight& w) { return w.RandomWeight(); }
    static float WeightOf(const IRandomizedByWeight* w) { return w ? w->RandomWeight() : 0.0f; }
    static float WeightOf(float w) { return w; }
};
