// Date-time values: days since 1899-12-30 as a double, the fraction being the local time of day.
#include "base/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

#include "base/errors.h"
#include "base/rounding.h"

namespace tavorin {

namespace {

// Day numbers (days since 1899-12-30) of 0001-01-01 and 9999-12-31.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;
// Day number of 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25569;

// C++ division rounds towards zero, but dates before an epoch need rounding down: for -1 and 7 the
// quotient is 0 with remainder -1, so it is lowered to -1. FloorMod then gives 6, never a negative
// result for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years starting in March).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as part of the previous year, which puts the leap day at the very
    // end of a year.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from March 1: April 1 has month index 1, and (153 + 2) / 5 gives 31,
    // the length of March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, plain division
    // would give year 400; the corrected 145999 / 365 gives 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the previous year, so one is added back.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The date's day number, or false when the value is no valid date.
bool DayNumber(TDateTime value, std::int64_t& dayNumber) {
    // This test has to come first: NaN compares false with both limits below and would reach the
    // integer conversion.
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay))
        return false;
    dayNumber = static_cast<std::int64_t>(whole);
    return true;
}

// A static inside the function is created on first use, so the clock works even when called during
// another file's static initialisation.
TLocalClockSource& ClockSource() {
    static TLocalClockSource source = SystemLocalReading;
    return source;
}

// The fields of a broken-down time as a date-time, false when they name no valid date.
bool EncodeTm(const std::tm& t, int msec, TDateTime& value) {
    TDateTime date = 0;
    // std::tm counts years from 1900 and months from 0.
    if (!TryEncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, date))
        return false;
    // tm_sec is 60 during a leap second.
    const int second = t.tm_sec < 59 ? t.tm_sec : 59;
    value = date + EncodeTime(t.tm_hour, t.tm_min, second, msec);
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // DaysFromCivil counts from 1970; adding 25569 moves the count to the 1899-12-30 base.
    result = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The time is built as whole milliseconds and divided once: 06:00 is 21600000 / 86400000,
    // exactly 0.25.
    const std::int64_t ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    result = static_cast<double>(ms) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    std::int64_t dayNumber = 0;
    if (!DayNumber(value, dayNumber)) {
        year = month = day = 0;
        return;
    }
    CivilFromDays(dayNumber - kUnixEpochDay, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    std::int64_t ms = 0;
    if (std::isfinite(value)) {
        // The fraction of a double is rarely an exact millisecond, so it is rounded; cutting it
        // off could show a time one millisecond early.
        ms = RoundHalfEven(TimeOf(value) * kMSecsPerDay);
        // Just before midnight the rounding would give 24:00:00.000 of the same date.
        if (ms >= static_cast<std::int64_t>(kMSecsPerDay))
            ms = static_cast<std::int64_t>(kMSecsPerDay) - 1;
    }
    msec = static_cast<int>(ms % 1000);
    second = static_cast<int>(ms / 1000 % 60);
    minute = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

// A value outside the valid dates counts as day 0 and gives 7. For day 2, (2 + 6) mod 7 + 1 is 2,
// a Monday.
int DayOfWeek(TDateTime value) {
    std::int64_t dayNumber = 0;
    if (!DayNumber(value, dayNumber))
        dayNumber = 0;
    // Day 0 is a Saturday: shift so that Sunday maps to 1.
    return static_cast<int>(FloorMod(dayNumber + 6, 7)) + 1;
}

TDateTime DateOf(TDateTime value) {
    return std::trunc(value) + 0.0;  // + 0.0 turns the -0.0 of small negative values into 0
}

TDateTime TimeOf(TDateTime value) {
    return std::fabs(value - std::trunc(value));
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const TDateTime day = DateOf(date);
    // Before day 0 the time is subtracted, so that TimeOf still finds it: day -1 with 0.25 gives
    // -1.25, not -0.75.
    return day >= 0 ? day + TimeOf(time) : day - TimeOf(time);
}

TDateTime IncMonth(TDateTime value, int months) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    // Year 0 is how DecodeDate reports an invalid value.
    if (year == 0)
        throw EConvertError("Invalid argument to date encode");
    // Months are counted in one running number, so years carry by themselves: January 2024 minus
    // one month is 24287, which is year 2023, remainder 11, December. The 64-bit type keeps large
    // month counts from overflowing.
    const std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1) + months;
    const std::int64_t newYear = FloorDiv(monthIndex, 12);
    if (newYear < 1 || newYear > 9999)
        throw EConvertError("Invalid argument to date encode");
    const int newMonth = static_cast<int>(FloorMod(monthIndex, 12)) + 1;
    const int lastDay = DaysInMonth(static_cast<int>(newYear), newMonth);
    const TDateTime date = EncodeDate(static_cast<int>(newYear), newMonth, day < lastDay ? day : lastDay);
    return ComposeDateTime(date, value);
}

TDateTime Now() {
    return ClockSource()().Local;
}

TLocalReading ReadLocalClock() {
    return ClockSource()();
}

void SetClockSource(TClockSource source) {
    if (!source) {
        ResetClockSource();
        return;
    }
    // Wraps the plain source so that Now and ReadLocalClock share one kind of source.
    ClockSource() = [source = std::move(source)] { return TLocalReading{source(), 0}; };
}

void SetLocalClockSource(TLocalClockSource source) {
    ClockSource() = source ? std::move(source) : TLocalClockSource(SystemLocalReading);
}

void ResetClockSource() {
    ClockSource() = SystemLocalReading;
}

TDateTime SystemClockNow() {
    return SystemLocalReading().Local;
}

TLocalReading SystemLocalReading() {
    using namespace std::chrono;
    const std::int64_t msSinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Rounding down keeps the milliseconds in 0..999 before 1970 too: -1 ms becomes second -1 and
    // 999 ms.
    const auto seconds = static_cast<std::time_t>(FloorDiv(msSinceEpoch, 1000));
    const int msec = static_cast<int>(FloorMod(msSinceEpoch, 1000));
    const TDateTime utc = static_cast<double>(kUnixEpochDay) + static_cast<double>(msSinceEpoch) / kMSecsPerDay;
    std::tm local{}, universal{};
#ifdef _WIN32
    // The Windows functions take the result first and return 0 on success; the POSIX ones below
    // take the time first and return null on failure. Both fill the caller's structure, not a
    // shared buffer.
    const bool ok = localtime_s(&local, &seconds) == 0 && gmtime_s(&universal, &seconds) == 0;
#else
    const bool ok = localtime_r(&seconds, &local) != nullptr && gmtime_r(&seconds, &universal) != nullptr;
#endif
    TDateTime localValue = 0, universalValue = 0;
    if (!ok || !EncodeTm(local, msec, localValue) || !EncodeTm(universal, msec, universalValue)) {
        // No usable local time: UTC is better than no clock at all.
        return {utc, 0};
    }
    // Both hold the same milliseconds, so the difference is whole seconds up to the rounding of the doubles.
    const double offset = std::round((localValue - universalValue) * 86400.0);
    // Two hours ahead of UTC gives a difference of about 0.083333 days, rounded to 7200 seconds.
    return {localValue, static_cast<std::int32_t>(offset)};
}

}  // namespace tavorin
