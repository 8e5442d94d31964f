// Steady play of map 0 by the autoplayer from a fresh start (fixed seed, game time only): five minutes of
// warm-up, then five minutes with every allocation counted. The mill must be at work in that window (coins
// came in, goods were sold), or a quiet mill would pass for an allocation-free one. Selling, carrying,
// sawing, paying and collecting allocate nothing; what still allocates comes once with a purchase (an area
// opening builds what it shows and writes its first saved values) or a level-up window, a few dozen in the
// window. The budget is far below what one allocating sale path would add (customers, their orders and
// their queue entries made new cost some hundred a minute). What the autoplayer allocates itself (its lists
// of what it sees) is a player's, not the game's, and is left out.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "MillRun.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr std::size_t kBudget = 150;

TEST(SteadyPlayTest, FiveBusyMinutesOfMapZeroAllocateOnlyForWhatIsBought) {
    MillRun run(MillRun::Play::AutoPlayer);
    // Before the warm-up: listening allocates, once.
    Takings takings(run);
    for (int i = 0; i < 5 * kFramesPerMinute; ++i) run.Frame();

    const long coins = takings.Coins(), sales = takings.Sales();
    const std::size_t before = test_support::AllocationCount();
    const std::size_t playerBefore = run.PlayerAllocations();
    for (int i = 0; i < 5 * kFramesPerMinute; ++i) run.Frame();
    const std::size_t game =
        test_support::AllocationCount() - before - (run.PlayerAllocations() - playerBefore);

    EXPECT_GT(takings.Coins() - coins, 0) << "no coins came in: the mill was not at work";
    EXPECT_GT(takings.Sales() - sales, 0) << "nothing was sold: the mill was not at work";
    EXPECT_LE(game, kBudget) << "allocations in five minutes of steady play (" << takings.Sales() - sales
                             << " sales)";
}

}  // namespace
