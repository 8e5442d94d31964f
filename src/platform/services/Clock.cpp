/*
 * Converts between epoch seconds and fixed-width local time text, and ties the clock service to
 * the system clock. Formatting goes through one function that fills an in-place buffer; the string
 * versions copy from it. Parsing checks the shape, then the digits, then the ranges, and only then
 * lets mktime find the instant. Both directions use the process's time zone, so text reads back as
 * the same instant only under the zone it was written in.
 */
#include "Clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "platform/core/Engine.h"

namespace eng {

namespace {

// Needs at + count to lie inside the text, which the caller's length check ensures. The digit loop
// also refuses a minus sign, which from_chars would accept.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + count, out);
    return true;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::string Clock::NowText() const {
    return FormatLocalTime(Now());
}

TimeStamp Clock::NowStamp() const {
    return LocalTimeStamp(Now());
}

Clock& Clock::Of(Engine& engine) {
    return engine.Service<Clock, RealClock>();
}

std::int64_t RealClock::Now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool FakeClock::SetText(std::string_view localTimestamp) {
    auto seconds = ParseLocalTime(localTimestamp);
    if (!seconds) return false;
    _now = *seconds;
    return true;
}

std::string FormatLocalTime(std::int64_t seconds) {
    return std::string(LocalTimeStamp(seconds).view());
}

TimeStamp LocalTimeStamp(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    TimeStamp stamp;
    std::strftime(stamp.text, sizeof(stamp.text), "%Y-%m-%d %H:%M:%S", &local);
    return stamp;
}

std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index. Without the day test mktime
    // would turn April 31 into May 1.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone rules say whether summer time applied then
    std::time_t t = std::mktime(&local);
    // mktime returns -1 on failure but also for one second before the epoch, which is local 1969
    // or 1970 depending on the zone.
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::optional<std::int64_t> SecondsBetween(std::string_view from, std::string_view to) {
    auto a = ParseLocalTime(from);
    auto b = ParseLocalTime(to);
    if (!a || !b) return std::nullopt;
    return *b - *a;
}

}  // namespace eng
