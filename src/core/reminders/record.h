// The reminder record: start, repetition rule and note of one reminder.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/datetime.h"

namespace tavorin {

// Values of TReminder::RepeatKind. Any other value behaves as rkNoRepeat.
enum : std::uint8_t { rkNoRepeat = 0, rkEveryUnit = 1, rkWeekdayOfMonth = 2 };

// Repeat units of rkEveryUnit (TReminder::UnitOrOrder); indices above ruSatSun act as ruSatSun.
enum : std::uint8_t {
    ruDay = 0,
    ruWeek,
    ruMonth,
    ruYear,
    ruMonWedFri,
    ruTueThuSat,
    ruTueThu,
    ruMonThruFri,
    ruSatSun,
};

// Orders of rkWeekdayOfMonth (TReminder::UnitOrOrder); orders above roLast act as roLast.
enum : std::uint8_t { roFirst = 0, roSecond, roThird, roFourth, roLast };

// Returned when a reminder has no further occurrence within the valid dates (after 9999-12-31): it sorts
// after every real time and is never due.
constexpr TDateTime kNoOccurrence = std::numeric_limits<double>::infinity();

struct TReminder {
    TDateTime StartTime = 0;  // the first occurrence; its time of day is that of every occurrence
    TDateTime NextTime = 0;   // computed by planning, never stored
    std::u16string Note;
    std::uint8_t RepeatKind = rkNoRepeat;
    std::uint8_t UnitOrOrder = 0;  // the unit for rkEveryUnit, the order for rkWeekdayOfMonth
    std::uint8_t Weekday = 0;      // rkWeekdayOfMonth: 0 Sunday .. 6 Saturday (above 6 acts as Saturday)
    std::uint8_t MonthStep = 0;    // rkWeekdayOfMonth: 0 month, 1 3, 2 4, 3 6, 4 (and above) 12 months

    bool operator==(const TReminder&) const = default;
};

// Only kinds 1 and 2 repeat; a damaged kind must not keep a past reminder alive forever.
inline bool Repeats(const TReminder& reminder) {
    return reminder.RepeatKind == rkEveryUnit || reminder.RepeatKind == rkWeekdayOfMonth;
}

}  // namespace tavorin
