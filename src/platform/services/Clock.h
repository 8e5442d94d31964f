#pragma once
// The local wall clock. Time stamps are local date and time to the second, always written as
// "YYYY-MM-DD HH:MM:SS" (e.g. "2026-12-23 05:34:11"), whatever the device's locale, and parsed back in
// exactly that form. Differences are whole seconds of real elapsed time (daylight-saving shifts included).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Engine;

// A time stamp's text held in place, for callers that stamp often and must not touch the heap.
struct TimeStamp {
    char text[32] = {};
    std::string_view view() const { return text; }
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual std::int64_t Now() const = 0;
    // The current local date and time as a time stamp.
    std::string NowText() const;
    TimeStamp NowStamp() const;

    // The clock of `engine`: the real one unless a test lent it another (Engine::LendService<Clock>).
    static Clock& Of(Engine& engine);
};

class RealClock : public Clock {
  public:
    std::int64_t Now() const override;
};

// A settable clock for tests.
class FakeClock : public Clock {
  public:
    FakeClock() = default;
    explicit FakeClock(std::int64_t seconds) : _now(seconds) {}
    std::int64_t Now() const override { return _now; }
    void Set(std::int64_t seconds) { _now = seconds; }
    // Sets the clock to a local time stamp; false (clock unchanged) when the text is not one.
    bool SetText(std::string_view localTimestamp);
    void Advance(std::int64_t seconds) { _now += seconds; }

  private:
    std::int64_t _now = 0;
};

// Local time stamp of an instant.
std::string FormatLocalTime(std::int64_t seconds);
TimeStamp LocalTimeStamp(std::int64_t seconds);
// The instant of a local time stamp; nothing when the text is not exactly a valid stamp.
std::optional<std::int64_t> ParseLocalTime(std::string_view text);
// `to` − `from` in seconds; nothing when either stamp is unreadable.
std::optional<std::int64_t> SecondsBetween(std::string_view from, std::string_view to);

}  // namespace eng
