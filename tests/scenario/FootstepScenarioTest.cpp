// The posed legs carry the feet, so walking the shipped worker lands footsteps and standing lands none.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "platform/audio/AudioSource.h"

TEST(FootstepScenarioTest, WalkingStepsAndStandingDoesNot) {
    Scenario s(1, "{\"t\": 1, \"stick\": [0, 1]}\n{\"t\": 4, \"stick\": null}\n");
    auto* voice = s.Find("player")->GetComponent<eng::AudioSource>();
    ASSERT_NE(voice, nullptr);
    s.RunUntil(1);
    const int standing = voice->PlayCount();
    s.RunUntil(4);
    const int walked = voice->PlayCount() - standing;
    EXPECT_GE(walked, 6) << "about two steps a second or more";
    s.RunUntil(5);  // the last step may still land just after stopping
    const int stopped = voice->PlayCount();
    s.RunUntil(8);
    EXPECT_EQ(voice->PlayCount(), stopped);
}
