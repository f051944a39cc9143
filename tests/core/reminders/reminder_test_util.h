// Shared helpers of the reminder tests: building moments and reminders, and a plain date text.
#pragma once

#include <cstdio>
#include <string>

#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin::testing {

// The date gives the whole days and the time a fraction of a day, so tests can shift a moment by
// adding to it: + 1 is the same time on the next day.
inline TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

// The kind is left at the record's default, which the tests rely on to mean no repeat.
inline TReminder OneTime(TDateTime start, std::u16string note = {}) {
    TReminder r;
    r.StartTime = start;
    r.Note = std::move(note);
    return r;
}

// The unit is a plain byte so that tests can pass values above the table.
inline TReminder EveryUnit(TDateTime start, std::uint8_t unit) {
    TReminder r;
    r.StartTime = start;
    r.RepeatKind = rkEveryUnit;
    r.UnitOrOrder = unit;
    return r;
}

// The order shares its byte with the unit of the other repeating kind. The weekday counts from 0
// for Sunday, and the step is an index: 0 to 4 stand for 1, 3, 4, 6 and 12 months.
inline TReminder WeekdayOfMonth(TDateTime start, std::uint8_t order, std::uint8_t weekday, std::uint8_t step) {
    TReminder r;
    r.StartTime = start;
    r.RepeatKind = rkWeekdayOfMonth;
    r.UnitOrOrder = order;
    r.Weekday = weekday;
    r.MonthStep = step;
    return r;
}

// "2024-01-02 08:00:00", or "none" for kNoOccurrence; rounded to the second like the program's texts.
inline std::string Text(TDateTime value) {
    if (value == kNoOccurrence)
        return "none";
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buffer;
}

inline std::u16string Text16(TDateTime value) {
    // Copying character by character is enough because the text is plain ASCII.
    const std::string text = Text(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace tavorin::testing
