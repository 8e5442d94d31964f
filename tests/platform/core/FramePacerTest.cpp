// Frame pacing on a made-up clock: frames within budget keep the cadence, a late frame is followed at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FramePacer.h"

using eng::FramePacer;
using namespace std::chrono_literals;

namespace {

// Runs frames of the given lengths (ms) at 50 fps (20 ms) and returns when each frame began (ms).
std::vector<double> Starts(const std::vector<double>& work, int fps = 50) {
    FramePacer pacer;
    FramePacer::Clock::time_point t{};
    t += 1000ms;  // any start
    auto origin = t;
    std::vector<double> starts;
    for (double w : work) {
        starts.push_back(std::chrono::duration<double, std::milli>(t - origin).count());
        auto end = t + std::chrono::duration_cast<FramePacer::Clock::duration>(
                           std::chrono::duration<double, std::milli>(w));
        t = pacer.NextFrameStart(end, fps);
        EXPECT_GE(t, end) << "never before the frame ended";
    }
    return starts;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3) << what << ", frame " << i;
}

TEST(FramePacerTest, OnTimeFramesKeepTheCadenceAndLateOnesAreFollowedAtOnce) {
    // The first frame sets the cadence: 10 ms of work, then it waits for the 20 ms slot.
    ExpectNear(Starts({10, 10, 10}), {0, 10, 30}, "on time after the first");
    // 35 ms of work: the next frame begins when it ends, and gets a full 20 ms from there.
    ExpectNear(Starts({10, 10, 35, 5, 5}), {0, 10, 30, 65, 85}, "one late frame");
    // A device that never makes it runs back to back, with no sleep at all.
    ExpectNear(Starts({25, 25, 25, 25}), {0, 25, 50, 75}, "always late");
    // Exactly on budget is not late.
    ExpectNear(Starts({20, 20, 20}), {0, 20, 40}, "on budget");
}

TEST(FramePacerTest, WithoutATargetRateFramesRunBackToBack) {
    ExpectNear(Starts({3, 4, 5}, -1), {0, 3, 7}, "no target");
}

}  // namespace
