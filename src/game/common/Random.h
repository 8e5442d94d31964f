#pragma once
// The game's shared random source and its picks. Main thread only; no lock.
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

class Random {
  public:
    // A uniform integer of [0, 2147483646] times 2^-31 in float arithmetic: [0, 1], the largest draws
    // giving 1.
    static float value();
    static float Range(float min, float max) { return min + (max - min) * value(); }
    // min .. max-1; min when equal.
    static int Range(int min, int max);

    template <class T>
    static T RandomValue(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T RandomValue(const std::vector<T>* list) {
        return list ? RandomValue(*list) : T{};
    }

    // Weighted choice; -1 when empty. An element with weight w is chosen with probability w / total.
    template <class T>
    static int GetRandomItemIndex(const std::vector<T>& items) {
        std::vector<float> weights;
        weights.reserve(items.size());
        for (const auto& i : items) weights.push_back(WeightOf(i));
        return GetRandomItemIndexOfWeights(weights);
    }
    static int GetRandomItemIndexOfWeights(const std::vector<float>& weights);
    template <class T>
    static T GetRandomItem(const std::vector<T>& items) {
        int i = GetRandomItemIndex(items);
        return i < 0 ? T{} : items[static_cast<std::size_t>(i)];
    }

    // Seeds the shared generator (headless runs are repeatable with --seed).
    static void Seed(std::uint32_t seed);
    static std::mt19937& Generator();
    // Seeds for generators made for one call (shuffles): distinct per call, repeatable for a given Seed.
    static std::uint32_t NextIndependentSeed();

  private:
    static float WeightOf(const IRandomizedByWeight& w) { return w.RandomWeight(); }
    static float WeightOf(const IRandomizedByWeight* w) { return w ? w->RandomWeight() : 0.0f; }
    static float WeightOf(float w) { return w; }
};
