#pragma once
// List conveniences shared by the game. Empty inputs give the element type's default value.
#include <algorithm>
#include <random>
#include <vector>

#include "common/Random.h"

struct CollectionExtensions {
    template <class T>
    static T FirstValue(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T LastValue(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    template <class T>
    static T PopFirst(std::vector<T>& list) {
        if (list.empty()) return T{};
        T first = list.front();
        list.erase(list.begin());
        return first;
    }
    template <class T>
    static std::vector<T> Inverted(const std::vector<T>& list) {
        return std::vector<T>(list.rbegin(), list.rend());
    }
    template <class T>
    static std::vector<T> Copy(const std::vector<T>& list) {
        return list;
    }
    template <class T>
    static std::vector<T> Copy(const std::vector<T>& source, int sourceIndex, int length) {
        return std::vector<T>(source.begin() + sourceIndex, source.begin() + sourceIndex + length);
    }
    // Durstenfeld's Fisher-Yates with a generator of its own, seeded from `random`, so its draws are not
    // consumed.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, Random& random) {
        std::mt19937 generator(random.NextIndependentSeed());
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> draw(0, n - 1);
            std::size_t k = draw(generator);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
};
