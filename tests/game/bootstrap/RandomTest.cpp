/*
 * Checks the random helpers and the collection helpers, mainly at their edges: empty lists, null,
 * zero weights and empty ranges give a fixed result instead of failing. Tests of random results
 * use many draws and check bounds, ratios or the set of outcomes, not single values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "common/CollectionExtensions.h"
#include "common/Random.h"

TEST(RandomTest, IntegerRangeExcludesTheUpperEnd) {
    Random random;
    random.Seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(random.Range(0, 1), 0);
        // An empty range returns its lower end.
        EXPECT_EQ(random.Range(3, 3), 3);
        int v = random.Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 4);
        float f = random.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(RandomTest, RandomValueOfEmptyListIsDefault) {
    Random random;
    std::vector<int> empty;
    EXPECT_EQ(random.RandomValue(empty), 0);
    // The cast gives nullptr a vector type, so that the pointer form is called.
    EXPECT_EQ(random.RandomValue(static_cast<const std::vector<int>*>(nullptr)), 0);
}

TEST(RandomTest, WeightedChoiceFollowsWeightsAndNeverPicksZeroWeight) {
    Random random;
    random.Seed(11);
    std::vector<float> weights{1, 0, 3};
    int counts[3] = {};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) counts[random.GetRandomItemIndexOfWeights(weights)]++;
    // The weights add up to 4, so 40000 draws should give about 10000, 0 and 30000, a ratio of 3.
    EXPECT_EQ(counts[1], 0);
    double ratio = static_cast<double>(counts[2]) / counts[0];
    EXPECT_NEAR(ratio, 3.0, 0.2);
    // No weights at all gives -1, which is not a valid index; weights that are all zero give the
    // first index.
    EXPECT_EQ(random.GetRandomItemIndexOfWeights({}), -1);
    EXPECT_EQ(random.GetRandomItemIndexOfWeights({0, 0, 0}), 0);
}

TEST(RandomTest, WeightedItemsThroughTheInterface) {
    Random random;
    random.Seed(3);
    RandomItem<int> a, b;
    a.Type = 10;
    a.Weight = 0;
    b.Type = 20;
    b.Weight = 5;
    std::vector<const IRandomizedByWeight*> items{&a, &b};
    // The result is the position in the list, not the item's Type; all the weight is on b, at
    // index 1.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(random.GetRandomItemIndex(items), 1);
}

TEST(CollectionExtensionsTest, EmptyAndSmallCollections) {
    Random random;
    std::vector<int> empty;
    EXPECT_EQ(CollectionExtensions::PopFirst(empty), 0);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(CollectionExtensions::FirstValue(empty), 0);
    EXPECT_EQ(CollectionExtensions::LastValue(empty), 0);
    std::vector<int> one{4};
    EXPECT_EQ(CollectionExtensions::Shuffle(one, random), std::vector<int>{4});
    EXPECT_TRUE(CollectionExtensions::Shuffle(empty, random).empty());
    std::vector<int> list{1, 2, 3};
    // Inverted returns a new list and leaves its argument alone, while PopFirst removes the item
    // from the list it is given.
    EXPECT_EQ(CollectionExtensions::Inverted(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CollectionExtensions::PopFirst(list), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
    EXPECT_EQ(CollectionExtensions::Copy(std::vector<int>{5, 6, 7, 8}, 1, 2), (std::vector<int>{6, 7}));
}

TEST(CollectionExtensionsTest, ShuffleIsAPermutationAndReachesEveryOrder) {
    Random random;
    std::vector<int> base{0, 1, 2};
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        // Shuffle works in place, so each round starts from a fresh copy.
        std::vector<int> v = base;
        CollectionExtensions::Shuffle(v, random);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, base);
        seen.insert(v);
    }
    // Three items have 3! = 6 orders; with about 100 of the 600 rounds for each in an even
    // shuffle, missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 6u);
}
