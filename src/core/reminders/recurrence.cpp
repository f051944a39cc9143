// The one recurrence rule: the first occurrence of a reminder at or after a given time.
#include "reminders/recurrence.h"

#include <algorithm>

namespace tavorin {

namespace {

bool IsValidDate(TDateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return year != 0;
}

// Whole days are added to the date and the time of day is put back, so the step stays right even for the
// values before 1899-12-30, whose fraction counts the other way.
TDateTime AddDays(TDateTime value, int days) {
    return ComposeDateTime(DateOf(value) + days, value);
}

int MonthsBetween(TDateTime from, TDateTime to) {
    int fromYear = 0, fromMonth = 0, fromDay = 0, toYear = 0, toMonth = 0, toDay = 0;
    DecodeDate(from, fromYear, fromMonth, fromDay);
    DecodeDate(to, toYear, toMonth, toDay);
    return (toYear - fromYear) * 12 + (toMonth - fromMonth);
}

// Year and month that lie the given number of months after the start's month; false beyond the valid years.
bool MonthAfter(TDateTime start, int months, int& year, int& month) {
    int startYear = 0, startMonth = 0, startDay = 0;
    DecodeDate(start, startYear, startMonth, startDay);
    const long long index = static_cast<long long>(startYear) * 12 + (startMonth - 1) + months;
    if (index < 12 || index >= 10000LL * 12)
        return false;
    year = static_cast<int>(index / 12);
    month = static_cast<int>(index % 12) + 1;
    return true;
}

// The start moved by whole months, its day clamped to the end of the target month, computed from the start
// afresh each time so that a start on the 31st comes back to the 31st.
TDateTime MoveMonths(TDateTime start, int months) {
    int year = 0, month = 0;
    if (!MonthAfter(start, months, year, month))
        return kNoOccurrence;
    int startYear = 0, startMonth = 0, startDay = 0;
    DecodeDate(start, startYear, startMonth, startDay);
    const int day = std::min(startDay, DaysInMonth(year, month));
    return ComposeDateTime(EncodeDate(year, month, day), start);
}

bool InWeekdaySet(std::uint8_t unit, int weekday) {
    switch (unit) {
        case ruMonWedFri:
            return weekday == 2 || weekday == 4 || weekday == 6;
        case ruTueThuSat:
            return weekday == 3 || weekday == 5 || weekday == 7;
        case ruTueThu:
            return weekday == 3 || weekday == 5;
        case ruMonThruFri:
            return weekday >= 2 && weekday <= 6;
        default:  // ruSatSun and every index above it
            return weekday == 1 || weekday == 7;
    }
}

TDateTime EveryUnit(const TReminder& reminder, TDateTime T) {
    const TDateTime start = reminder.StartTime;
    TDateTime C = ComposeDateTime(T, start);
    switch (reminder.UnitOrOrder) {
        case ruDay:
            return T <= C ? C : AddDays(C, 1);
        case ruWeek: {
            int d = DayOfWeek(start) - DayOfWeek(C);
            if (d < 0)
                d += 7;
            C = AddDays(C, d);
            return T <= C ? C : AddDays(C, 7);
        }
        case ruMonth: {
            const int n = MonthsBetween(start, T);
            const TDateTime M = MoveMonths(start, n);
            return T <= M ? M : MoveMonths(start, n + 1);
        }
        case ruYear: {
            int startYear = 0, month = 0, day = 0, year = 0;
            DecodeDate(start, startYear, month, day);
            DecodeDate(T, year, month, day);
            const int n = year - startYear;
            const TDateTime Y = MoveMonths(start, 12 * n);
            return T <= Y ? Y : MoveMonths(start, 12 * (n + 1));
        }
        default: {
            if (C < T)
                C = AddDays(C, 1);
            // Every set holds a day of each week, so a week always suffices (also past the last valid date).
            for (int i = 0; i < 7 && !InWeekdaySet(reminder.UnitOrOrder, DayOfWeek(C)); ++i)
                C = AddDays(C, 1);
            return C;
        }
    }
}

// The occurrence of the reminder's order and weekday in the given month, at the start's time of day.
TDateTime DayInMonth(const TReminder& reminder, int year, int month) {
    const int W = std::min<int>(reminder.Weekday, 6) + 1;
    const int order = std::min<int>(reminder.UnitOrOrder, roLast);
    if (order < roLast) {
        const TDateTime F = ComposeDateTime(EncodeDate(year, month, 1), reminder.StartTime);
        int d = W - DayOfWeek(F);
        if (d < 0)
            d += 7;
        return AddDays(F, d + 7 * order);
    }
    const TDateTime E = ComposeDateTime(EncodeDate(year, month, DaysInMonth(year, month)), reminder.StartTime);
    int d = W - DayOfWeek(E);
    if (d > 0)
        d -= 7;
    return AddDays(E, d);
}

TDateTime WeekdayOfMonth(const TReminder& reminder, TDateTime T) {
    const TDateTime start = reminder.StartTime;
    const int L = MonthStepLength(reminder.MonthStep);
    int n = MonthsBetween(start, T);
    const int rest = ((n % L) + L) % L;
    int year = 0, month = 0;
    if (rest != 0) {
        n += L - rest;
    } else {
        if (!MonthAfter(start, n, year, month))
            return kNoOccurrence;
        if (T > DayInMonth(reminder, year, month))
            n += L;
    }
    if (!MonthAfter(start, n, year, month))
        return kNoOccurrence;
    return DayInMonth(reminder, year, month);
}

}  // namespace

int MonthStepLength(std::uint8_t monthStep) {
    static constexpr int kLengths[] = {1, 3, 4, 6, 12};
    return kLengths[std::min<int>(monthStep, 4)];
}

TDateTime NextOccurrence(const TReminder& reminder, TDateTime T) {
    const TDateTime start = reminder.StartTime;
    if (start >= T || !Repeats(reminder))
        return start;
    if (!IsValidDate(start) || !IsValidDate(T))
        return kNoOccurrence;
    const TDateTime next = reminder.RepeatKind == rkEveryUnit ? EveryUnit(reminder, T) : WeekdayOfMonth(reminder, T);
    return IsValidDate(next) ? next : kNoOccurrence;
}

}  // namespace tavorin
