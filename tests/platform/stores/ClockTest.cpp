/*
 * Checks the conversion between local time text and seconds, the elapsed time worked out from two
 * such texts, and replacing the engine's clock with a settable one. Conversion depends on the time
 * zone of the whole process, so each test fixes the zone through ZoneScope before it handles a
 * date, and the scope puts the old one back.
 */
#include "platform/services/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Engine.h"

namespace {

// Runs a test in a given time zone and restores the previous one.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        // The text is copied because setenv may invalidate what getenv returned. An unset variable
        // leaves _old without a value, which the destructor tells apart from an empty one.
        if (const char* old = getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> _old;
};

TEST(ClockTest, StampsRoundTripToTheSecond) {
    ZoneScope zone("UTC0");
    EXPECT_EQ(eng::FormatLocalTime(0), "1970-01-01 00:00:00");
    auto parsed = eng::ParseLocalTime("2026-12-23 05:34:11");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(eng::FormatLocalTime(*parsed), "2026-12-23 05:34:11");
    EXPECT_EQ(eng::ParseLocalTime("2024-02-29 23:59:59"),
              eng::ParseLocalTime("2024-03-01 00:00:00").value() - 1);

    eng::RealClock real;
    std::int64_t now = real.Now();
    EXPECT_EQ(eng::ParseLocalTime(real.NowText()).value_or(0) / 10, now / 10);
}

TEST(ClockTest, OnlyTheExactFormIsRead) {
    ZoneScope zone("UTC0");
    for (const char* bad :
         {"", "2026-12-23", "2026-12-23T05:34:11", "2026-12-23 05:34:11 ", " 2026-12-23 05:34:11",
          "2026/12/23 05:34:11", "2026-13-01 00:00:00", "2026-00-10 00:00:00", "2026-02-29 00:00:00",
          "2026-04-31 00:00:00", "2026-12-23 24:00:00", "2026-12-23 05:60:00", "2026-12-23 05:34:60",
          "2026-1a-23 05:34:11", "12/23/2026 5:34:11 AM", "2026-12-23 -5:34:11"})
        EXPECT_FALSE(eng::ParseLocalTime(bad)) << bad;
    EXPECT_FALSE(eng::SecondsBetween("garbage", "2026-12-23 05:34:11"));
}

TEST(ClockTest, DifferencesAreRealElapsedSeconds) {
    ZoneScope utc("UTC0");
    // 40 minutes less one second: 39 * 60 + 59 = 2399. A later first stamp gives a negative
    // result, as the last check shows.
    EXPECT_EQ(eng::SecondsBetween("2026-12-23 05:34:11", "2026-12-23 06:14:10"), 39 * 60 + 59);
    EXPECT_EQ(eng::SecondsBetween("2026-12-31 23:59:59", "2027-01-01 00:00:01"), 2);
    EXPECT_EQ(eng::SecondsBetween("2026-12-24 05:34:11", "2026-12-23 05:34:11"), -86400);
}

TEST(ClockTest, SummerTimeChangesDoNotCountAsTimeAway) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no zone data";
    ZoneScope zone("Europe/Berlin");
    // 01:30 to 03:30 on the night the clocks go forward is one real hour.
    EXPECT_EQ(eng::SecondsBetween("2026-03-29 01:30:00", "2026-03-29 03:30:00"), 3600);
    // The clocks go back that night, so noon to noon lasts 25 hours, or 90000 seconds.
    EXPECT_EQ(eng::SecondsBetween("2026-10-24 12:00:00", "2026-10-25 12:00:00"), 25 * 3600);
}

TEST(ClockTest, FakeClockIsSettableAndCanBeInstalled) {
    ZoneScope zone("UTC0");
    eng::FakeClock fake;
    ASSERT_TRUE(fake.SetText("2026-12-23 05:34:11"));
    // A rejected text leaves the clock where it was, as the next line confirms.
    EXPECT_FALSE(fake.SetText("not a time"));
    EXPECT_EQ(fake.NowText(), "2026-12-23 05:34:11");
    // One day and 49 seconds: 05:34:11 becomes 05:35:00 on the following day.
    fake.Advance(3600 * 24 + 49);
    EXPECT_EQ(fake.NowText(), "2026-12-24 05:35:00");

    eng::Engine engine;
    EXPECT_NE(dynamic_cast<eng::RealClock*>(&eng::Clock::Of(engine)), nullptr);
    // The clock is lent, so the test keeps ownership and withdraws it again; after that the engine
    // answers with a real clock.
    engine.LendService<eng::Clock>(fake);
    EXPECT_EQ(eng::Clock::Of(engine).NowText(), "2026-12-24 05:35:00");
    engine.WithdrawService<eng::Clock>(fake);
    EXPECT_NE(dynamic_cast<eng::RealClock*>(&eng::Clock::Of(engine)), nullptr);
}

}  // namespace
