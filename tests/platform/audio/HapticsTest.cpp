#include <gtest/gtest.h>

#include "platform/services/Haptics.h"

using namespace eng;

TEST(HapticsTest, EveryPulseIsCountedWithoutADevice) {
    Haptics::ResetCount();
    EXPECT_FALSE(Haptics::HasDevice());
    for (int i = 0; i < 5; ++i) Haptics::Pulse(0.8f, 0.05f);
    Haptics::Pulse(0.3f, 0.02f);
    EXPECT_EQ(Haptics::PulseCount(), 6);
    EXPECT_FLOAT_EQ(Haptics::LastStrength(), 0.3f);
    EXPECT_FLOAT_EQ(Haptics::LastSeconds(), 0.02f);
    Haptics::ResetCount();
    EXPECT_EQ(Haptics::PulseCount(), 0);
}
