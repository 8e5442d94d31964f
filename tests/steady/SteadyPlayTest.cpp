// Steady play allocates nothing: map 0 played by the autoplayer from a fresh start (fixed seed, game time
// only), then five minutes with every allocation counted. The mill must be at work in that window (coins
// came in, goods were sold), or a quiet mill would pass for an allocation-free one. The window opens after
// five minutes of play and two minutes after the last purchase: buying opens an area, which builds what it
// shows and writes its first saved values, once. A purchase inside the window opens it again later. What
// the autoplayer allocates itself (its lists of what it sees) is a player's, not the game's, and is left out.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "MillRun.h"

namespace {

constexpr double kWarmSeconds = 5 * 60, kQuietSeconds = 2 * 60, kWindowSeconds = 5 * 60;
// Bounds the test's running time should the mill never settle.
constexpr double kLongestSeconds = 30 * 60;

TEST(SteadyPlayTest, FiveBusyMinutesOfMapZeroAllocateNothing) {
    MillRun run(MillRun::Play::AutoPlayer);
    Takings takings(run);
    for (;;) {
        ASSERT_TRUE(PlayUntilSteady(run, takings, kWarmSeconds, kQuietSeconds, kLongestSeconds))
            << "no two quiet minutes after a purchase in " << kLongestSeconds << " s of play";
        const double start = run.Now();
        const long coins = takings.Coins(), sales = takings.Sales(), purchases = takings.Purchases();
        const std::size_t before = test_support::AllocationCount();
        const std::size_t playerBefore = run.PlayerAllocations();
        while (run.Now() - start < kWindowSeconds && takings.Purchases() == purchases) run.Frame();
        const std::size_t game =
            test_support::AllocationCount() - before - (run.PlayerAllocations() - playerBefore);
        if (takings.Purchases() != purchases) continue;

        SCOPED_TRACE("window from " + std::to_string(start) + " s");
        EXPECT_GT(takings.Coins() - coins, 0) << "no coins came in: the mill was not at work";
        EXPECT_GT(takings.Sales() - sales, 0) << "nothing was sold: the mill was not at work";
        EXPECT_EQ(game, 0u) << "allocations in five minutes of steady play";
        return;
    }
}

}  // namespace
