// Date-time values: days since 1899-12-30 as a double, the fraction being the local time of day.
#pragma once

#include <cstdint>
#include <functional>

namespace tavorin {

// For negative values the date is the integer part and the time of day the absolute value of the fraction:
// -1.25 is 1899-12-29 06:00.
using TDateTime = double;

constexpr double kMSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Valid dates run from 0001-01-01 to 9999-12-31.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);  // throws EConvertError
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
TDateTime EncodeTime(int hour, int minute, int second, int msec);  // throws EConvertError

// Year, month and day are all 0 for a value outside the valid dates (or not finite).
void DecodeDate(TDateTime value, int& year, int& month, int& day);
// Milliseconds are rounded half to even; a time that would round up to midnight stays at 23:59:59.999,
// so the time never spills into another day than DecodeDate reports.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// 1 = Sunday .. 7 = Saturday (1899-12-30 was a Saturday).
int DayOfWeek(TDateTime value);

TDateTime DateOf(TDateTime value);
// Always in [0, 1): the absolute value of the fraction.
TDateTime TimeOf(TDateTime value);
// Joins a date (integer part of date) with a time of day (fraction of time), honouring the sign convention.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Moves by whole months (negative counts go back), keeps the time of day and clamps the day to the end of the
// target month: Jan 31 + 1 month is Feb 28 or 29. Throws EConvertError when the result leaves the valid dates.
TDateTime IncMonth(TDateTime value, int months);

// A reading of the local clock together with the zone's offset from UTC that gave it (local time − UTC). Both
// come from one reading, so a change of zone or of daylight saving never falls between them.
struct TLocalReading {
    TDateTime Local = 0;
    std::int32_t OffsetSeconds = 0;
};

// The zone's offset from UTC (local time − UTC, in seconds) in force at an instant given in UTC.
using TZoneOffsetAt = std::function<std::int32_t(TDateTime utc)>;

// The current local date and time from the process-wide clock source.
using TClockSource = std::function<TDateTime()>;
using TLocalClockSource = std::function<TLocalReading()>;
TDateTime Now();
// Now() with the offset in force for it.
TLocalReading ReadLocalClock();
// Replaces the clock source (tests, or the Windows layer's own); an empty function restores the default.
// A source of plain local times reports an offset of 0 throughout.
void SetClockSource(TClockSource source);
void SetLocalClockSource(TLocalClockSource source);
void ResetClockSource();
// The portable default: the system clock converted to local time by the C library.
TDateTime SystemClockNow();
TLocalReading SystemLocalReading();

}  // namespace tavorin
