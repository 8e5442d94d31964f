// Steady play of map 0 by the autoplayer from a fresh start (fixed seed, game time only), with every
// allocation counted in two windows of five minutes: minutes 5 to 10, while the mill grows, and minutes 30 to
// 35, when every area is bought and the helpers, the bark stations and the car yard are all at work. The
// mill must be at work in each window (coins came in, goods were sold), or a quiet mill would pass for an
// allocation-free one. Selling, carrying, sawing, paying, collecting and the helpers' rounds allocate
// nothing; what still allocates comes once with something new (a purchase, a level-up window, the most
// customers ordering at once so far). Each budget is far below what one allocating sale path would add
// (customers, their orders and their queue entries made new cost some hundred a minute). What the
// autoplayer allocates itself (its lists of what it sees) is a player's, not the game's, and is left out.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "MillRun.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

struct Window {
    const char* name;
    int fromMinute, toMinute;
    std::size_t budget;
};

// In time order: one run plays them all.
constexpr Window kWindows[] = {
    {"the growing mill, minutes 5 to 10", 5, 10, 25},
    {"the fully open mill, minutes 30 to 35", 30, 35, 25},
};

TEST(SteadyPlayTest, BusyMinutesOfMapZeroAllocateOnlyForWhatIsNew) {
    MillRun run(MillRun::Play::AutoPlayer);
    // Before the first frame: listening allocates, once.
    Takings takings(run);
    int minute = 0;
    for (const Window& window : kWindows) {
        SCOPED_TRACE(window.name);
        for (; minute < window.fromMinute; ++minute)
            for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();

        const long coins = takings.Coins(), sales = takings.Sales();
        const std::size_t before = test_support::AllocationCount();
        const std::size_t playerBefore = run.PlayerAllocations();
        for (; minute < window.toMinute; ++minute)
            for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();
        const std::size_t game =
            test_support::AllocationCount() - before - (run.PlayerAllocations() - playerBefore);

        EXPECT_GT(takings.Coins() - coins, 0) << "no coins came in: the mill was not at work";
        EXPECT_GT(takings.Sales() - sales, 0) << "nothing was sold: the mill was not at work";
        EXPECT_LE(game, window.budget)
            << "allocations in five minutes (" << takings.Sales() - sales << " sales)";
    }
}

}  // namespace
