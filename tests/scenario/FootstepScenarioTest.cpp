// The posed legs carry the feet, so walking the shipped worker lands footsteps and standing lands none.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "platform/audio/AudioSource.h"

TEST(FootstepScenarioTest, WalkingStepsAndStandingDoesNot) {
    Scenario s(1, "{\"t\": 1, \"walk_to\": \"log_pile\"}\n");
    auto* voice = s.Find("player")->GetComponent<eng::AudioSource>();
    ASSERT_NE(voice, nullptr);
    s.RunUntil(1);
    const int standing = voice->PlayCount();
    const double walked = s.RunTimeline(20) - 1;
    ASSERT_GT(walked, 1.5) << "a walk of some length";
    const int steps = voice->PlayCount() - standing;
    EXPECT_GE(steps, static_cast<int>(2 * walked) - 1) << "about two steps a second or more";
    s.RunUntil(s.Now() + 1);  // the last step may still land just after stopping
    const int stopped = voice->PlayCount();
    s.RunUntil(s.Now() + 3);
    EXPECT_EQ(voice->PlayCount(), stopped);
}
