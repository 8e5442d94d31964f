#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"

using namespace eng;

TEST(HapticsTest, EveryPulseIsCountedWithoutADevice) {
    Engine engine;
    Haptics::Of(engine).ResetCount();
    EXPECT_FALSE(Haptics::HasDevice());
    for (int i = 0; i < 5; ++i) Haptics::Of(engine).Pulse(0.8f, 0.05f);
    Haptics::Of(engine).Pulse(0.3f, 0.02f);
    EXPECT_EQ(Haptics::Of(engine).PulseCount(), 6);
    EXPECT_FLOAT_EQ(Haptics::Of(engine).LastStrength(), 0.3f);
    EXPECT_FLOAT_EQ(Haptics::Of(engine).LastSeconds(), 0.02f);
    Haptics::Of(engine).ResetCount();
    EXPECT_EQ(Haptics::Of(engine).PulseCount(), 0);
}

TEST(HapticsTest, EachEngineCountsItsOwnPulses) {
    Engine one, two;
    Haptics::Of(one).Pulse(0.5f, 0.01f);
    EXPECT_EQ(Haptics::Of(one).PulseCount(), 1);
    EXPECT_EQ(Haptics::Of(two).PulseCount(), 0);
}
