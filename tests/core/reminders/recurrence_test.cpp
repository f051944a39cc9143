// Tests of the recurrence rule: a table of cases for every kind, unit, order and month step, and a comparison
// with a day-by-day search over many random reminders.
#include "reminders/recurrence.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/random.h"
#include "reminder_test_util.h"

namespace tavorin {
namespace {

using testing::At;
using testing::EveryUnit;
using testing::OneTime;
using testing::Text;
using testing::WeekdayOfMonth;

// One row of the table: the reminder, the moment T to search from, and the first occurrence at or
// after T. A one-time reminder is the exception, as it gives its start even when that is before T.
struct TCase {
    const char* what;
    TReminder reminder;
    TDateTime T;
    TDateTime expected;
};

// GoogleTest finds this function through the namespace of TCase, so it has to stay beside the
// type. Without it a failing row would be printed as raw bytes instead of its description.
void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.what;
}

class NextOccurrenceTable : public ::testing::TestWithParam<TCase> {};

// Both moments are compared as texts, so a failure shows readable dates, and kNoOccurrence can be
// compared like a date because it reads as "none".
TEST_P(NextOccurrenceTable, GivesTheExpectedMoment) {
    const TCase& c = GetParam();
    EXPECT_EQ(Text(NextOccurrence(c.reminder, c.T)), Text(c.expected)) << c.what;
}

// A TDateTime counts days, so a second is 1/86400. Added to an occurrence it moves T just past it,
// which is needed because an occurrence exactly at T is returned again.
constexpr TDateTime kSecond = 1.0 / 86400;

// 2024-01-01 is a Monday.
const TCase kEdgeCases[] = {
    {"monthly from the 31st, planned from 1 February", EveryUnit(At(2009, 1, 31, 9), ruMonth), At(2009, 2, 1),
     At(2009, 2, 28, 9)},
    {"monthly from the 31st in a leap year", EveryUnit(At(2008, 1, 31, 9), ruMonth), At(2008, 2, 1),
     At(2008, 2, 29, 9)},
    {"monthly from the 31st, planned from 1 March", EveryUnit(At(2009, 1, 31, 9), ruMonth), At(2009, 3, 1),
     At(2009, 3, 31, 9)},
    {"monthly from the 31st comes back after April", EveryUnit(At(2009, 1, 31, 9), ruMonth), At(2009, 4, 30, 10),
     At(2009, 5, 31, 9)},
    {"monthly later the same day", EveryUnit(At(2009, 1, 15, 9), ruMonth), At(2009, 6, 15, 9, 0, 1),
     At(2009, 7, 15, 9)},
    {"yearly from 29 February, planned from 1 January", EveryUnit(At(2008, 2, 29, 8), ruYear), At(2009, 1, 1),
     At(2009, 2, 28, 8)},
    {"yearly from 29 February in the next leap year", EveryUnit(At(2008, 2, 29, 8), ruYear), At(2012, 1, 1),
     At(2012, 2, 29, 8)},
    {"yearly after this year's day", EveryUnit(At(2008, 2, 29, 8), ruYear), At(2009, 3, 1), At(2010, 2, 28, 8)},
    {"daily later today", EveryUnit(At(2024, 1, 1, 8), ruDay), At(2024, 3, 10, 7), At(2024, 3, 10, 8)},
    {"daily after today's time", EveryUnit(At(2024, 1, 1, 8), ruDay), At(2024, 3, 10, 9), At(2024, 3, 11, 8)},
    {"daily exactly at the occurrence", EveryUnit(At(2024, 1, 1, 8), ruDay), At(2024, 3, 10, 8), At(2024, 3, 10, 8)},
    {"weekly exactly at the occurrence", EveryUnit(At(2024, 1, 3, 7, 30), ruWeek), At(2024, 1, 17, 7, 30),
     At(2024, 1, 17, 7, 30)},
    {"weekly a second after the occurrence", EveryUnit(At(2024, 1, 3, 7, 30), ruWeek), At(2024, 1, 17, 7, 30, 1),
     At(2024, 1, 24, 7, 30)},
    {"weekly from a Saturday", EveryUnit(At(2024, 1, 3, 7, 30), ruWeek), At(2024, 2, 10, 12), At(2024, 2, 14, 7, 30)},
    {"Mon, Wed, Fri from a Tuesday", EveryUnit(At(2024, 1, 1, 8), ruMonWedFri), At(2024, 1, 2, 9), At(2024, 1, 3, 8)},
    {"Mon, Wed, Fri from a Friday evening", EveryUnit(At(2024, 1, 1, 8), ruMonWedFri), At(2024, 1, 5, 9),
     At(2024, 1, 8, 8)},
    {"Tue, Thu, Sat from a Saturday evening", EveryUnit(At(2024, 1, 1, 8), ruTueThuSat), At(2024, 1, 6, 9),
     At(2024, 1, 9, 8)},
    {"Tue, Thu, Sat from a Sunday morning", EveryUnit(At(2024, 1, 1, 8), ruTueThuSat), At(2024, 1, 7, 7),
     At(2024, 1, 9, 8)},
    {"Tue & Thu before the time on a Thursday", EveryUnit(At(2024, 1, 1, 8), ruTueThu), At(2024, 1, 4, 7),
     At(2024, 1, 4, 8)},
    {"Tue & Thu after the time on a Thursday", EveryUnit(At(2024, 1, 1, 8), ruTueThu), At(2024, 1, 4, 9),
     At(2024, 1, 9, 8)},
    {"Mon thru Fri on a Saturday afternoon", EveryUnit(At(2024, 1, 1, 8), ruMonThruFri), At(2024, 1, 6, 15),
     At(2024, 1, 8, 8)},
    {"Mon thru Fri on a Friday morning", EveryUnit(At(2024, 1, 1, 8), ruMonThruFri), At(2024, 1, 5, 7),
     At(2024, 1, 5, 8)},
    {"Sat & Sun from a Monday", EveryUnit(At(2024, 1, 1, 8), ruSatSun), At(2024, 1, 8, 9), At(2024, 1, 13, 8)},
    {"Sat & Sun from a Sunday evening", EveryUnit(At(2024, 1, 1, 8), ruSatSun), At(2024, 1, 7, 9), At(2024, 1, 13, 8)},
    {"unit 9 acts as Sat & Sun", EveryUnit(At(2024, 1, 1, 8), 9), At(2024, 1, 8, 9), At(2024, 1, 13, 8)},
    {"unit 255 acts as Sat & Sun", EveryUnit(At(2024, 1, 1, 8), 255), At(2024, 1, 7, 9), At(2024, 1, 13, 8)},

    // Last Friday every 3 months, started on the last Friday of January 2024 (the 26th).
    {"last Friday, 3 months: April", WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1), At(2024, 1, 26, 10, 0, 1),
     At(2024, 4, 26, 10)},
    {"last Friday, 3 months: from a month outside the cycle", WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1),
     At(2024, 2, 15), At(2024, 4, 26, 10)},
    {"last Friday, 3 months: July", WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1), At(2024, 4, 27),
     At(2024, 7, 26, 10)},
    {"last Friday, 3 months: October", WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1), At(2024, 7, 27),
     At(2024, 10, 25, 10)},
    {"last Friday, 3 months: January on the 31st", WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1), At(2024, 10, 26),
     At(2025, 1, 31, 10)},
    // First Monday every month.
    {"first Monday: a start on Wednesday the 20th comes first", WeekdayOfMonth(At(2024, 11, 20, 9), roFirst, 1, 0),
     At(2024, 11, 10), At(2024, 11, 20, 9)},
    {"first Monday: after a start on the 20th, the next month", WeekdayOfMonth(At(2024, 11, 20, 9), roFirst, 1, 0),
     At(2024, 11, 20, 9) + kSecond, At(2024, 12, 2, 9)},
    {"first Monday: after a start on the 2nd, the same month", WeekdayOfMonth(At(2024, 10, 2, 9), roFirst, 1, 0),
     At(2024, 10, 2, 9) + kSecond, At(2024, 10, 7, 9)},
    {"second Tuesday every 4 months", WeekdayOfMonth(At(2024, 1, 9, 18), roSecond, 2, 2), At(2024, 1, 10),
     At(2024, 5, 14, 18)},
    {"third Thursday every 6 months", WeekdayOfMonth(At(2024, 1, 18, 6), roThird, 4, 3), At(2024, 1, 19),
     At(2024, 7, 18, 6)},
    {"fourth Sunday every 12 months", WeekdayOfMonth(At(2024, 1, 28, 12), roFourth, 0, 4), At(2024, 2, 1),
     At(2025, 1, 26, 12)},
    {"month step 9 acts as 12 months", WeekdayOfMonth(At(2024, 1, 28, 12), roFourth, 0, 9), At(2024, 2, 1),
     At(2025, 1, 26, 12)},
    {"fourth weekday later the same month", WeekdayOfMonth(At(2024, 1, 28, 12), roFourth, 3, 0), At(2024, 3, 1),
     At(2024, 3, 27, 12)},
    {"order and weekday above the tables act as Last and Saturday", WeekdayOfMonth(At(2024, 1, 27, 8), 9, 9, 0),
     At(2024, 1, 28), At(2024, 2, 24, 8)},

    // The start is always the first occurrence, and a one-time reminder keeps it.
    {"a start after T is returned even off the rule", WeekdayOfMonth(At(2024, 1, 3, 8), roFirst, 1, 0), At(2024, 1, 1),
     At(2024, 1, 3, 8)},
    {"a start exactly at T", EveryUnit(At(2024, 1, 3, 8), ruDay), At(2024, 1, 3, 8), At(2024, 1, 3, 8)},
    {"a one-time reminder in the past keeps its start", OneTime(At(2024, 1, 3, 8)), At(2024, 6, 1), At(2024, 1, 3, 8)},

    // Nothing after the last valid date.
    {"monthly in the last month of 9999", EveryUnit(At(9999, 12, 15, 8), ruMonth), At(9999, 12, 16), kNoOccurrence},
    {"daily on the last day of 9999", EveryUnit(At(9999, 12, 30, 8), ruDay), At(9999, 12, 31, 9), kNoOccurrence},
    {"Sat & Sun on the last day of 9999", EveryUnit(At(9999, 12, 1, 8), ruSatSun), At(9999, 12, 31, 9), kNoOccurrence},
    {"weekday of the month in the last months of 9999", WeekdayOfMonth(At(9999, 1, 4, 8), roFirst, 1, 4),
     At(9999, 6, 1), kNoOccurrence},
};

// Each row runs as a test of its own, so one wrong row does not hide the results of the rows after
// it.
INSTANTIATE_TEST_SUITE_P(Cases, NextOccurrenceTable, ::testing::ValuesIn(kEdgeCases));

// Follows the chain of occurrences instead of single cases: twelve steps of three months lead from
// January 2024 to January 2027, and each result is the starting point of the next search.
TEST(NextOccurrence, LastFridayEveryThreeMonthsFallsOnlyInItsMonths) {
    const TReminder r = WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1);
    TDateTime t = r.StartTime;
    for (int i = 0; i < 12; ++i) {
        // Without the added second the search would return t itself each time and the loop would
        // never leave the first occurrence.
        t = NextOccurrence(r, t + kSecond);
        int year = 0, month = 0, day = 0;
        DecodeDate(t, year, month, day);
        // The start is in January, so the cycle holds January, April, July and October, whose
        // month - 1 is 0, 3, 6 and 9.
        EXPECT_EQ((month - 1) % 3, 0) << Text(t);
        // DayOfWeek counts from 1 for Sunday, so Friday is 6 here although the reminder's own
        // weekday byte, counted from 0, is 5.
        EXPECT_EQ(DayOfWeek(t), 6) << Text(t);
        // A day is the last of its weekday when a week later is outside the month: in January
        // 2024, 26 + 7 = 33 is above 31, while 19 + 7 = 26 is not.
        EXPECT_GT(day + 7, DaysInMonth(year, month)) << Text(t) << " is not the last Friday";
    }
}

TEST(NextOccurrence, RepeatingReminderWithoutAValidStartHasNoOccurrence) {
    // NaN compares false with every T, so a plain test of the start against T cannot sort this
    // case out. The result still has to be kNoOccurrence and not a date worked out from NaN.
    TReminder r = EveryUnit(std::numeric_limits<double>::quiet_NaN(), ruMonth);
    EXPECT_EQ(NextOccurrence(r, At(2024, 1, 1)), kNoOccurrence);
    // This start is an ordinary number that compares well with T but lies far outside the dates
    // that can be decoded.
    r = WeekdayOfMonth(-1e300, roFirst, 1, 0);
    EXPECT_EQ(NextOccurrence(r, At(2024, 1, 1)), kNoOccurrence);
}

TEST(NextOccurrence, DamagedKindsDoNotRepeat) {
    TReminder r = EveryUnit(At(2024, 1, 1, 8), ruDay);
    // Kind 3 is neither of the repeating kinds, so the reminder acts as a one-time one: the start
    // comes back although it is past and the unit byte says daily.
    r.RepeatKind = 3;
    EXPECT_EQ(NextOccurrence(r, At(2024, 2, 1)), r.StartTime);
}

// An independent oracle: walk day by day from T's date and take the first day the rule allows whose moment at the
// start's time of day is not before T.
bool Allowed(const TReminder& r, TDateTime day) {
    int sy = 0, sm = 0, sd = 0, y = 0, m = 0, d = 0;
    DecodeDate(r.StartTime, sy, sm, sd);
    DecodeDate(day, y, m, d);
    // Weekdays run from 1 for Sunday to 7 for Saturday, so the numbers 2, 4 and 6 below are
    // Monday, Wednesday and Friday.
    const int wd = DayOfWeek(day);
    if (r.RepeatKind == rkEveryUnit) {
        switch (r.UnitOrOrder) {
            case ruDay:
                return true;
            case ruWeek:
                return wd == DayOfWeek(r.StartTime);
            case ruMonth:
                // The wanted day comes from the start and not from the occurrence before, so a
                // short month does not shift the later ones: a start on the 31st gives 28 February
                // 2009, 30 April and then 31 May again.
                return d == std::min(sd, DaysInMonth(y, m));
            case ruYear:
                // A start on 29 February falls on the 28th in common years and returns to the 29th
                // in leap years.
                return m == sm && d == std::min(sd, DaysInMonth(y, m));
            case ruMonWedFri:
                return wd == 2 || wd == 4 || wd == 6;
            case ruTueThuSat:
                return wd == 3 || wd == 5 || wd == 7;
            case ruTueThu:
                return wd == 3 || wd == 5;
            case ruMonThruFri:
                return wd >= 2 && wd <= 6;
            // Sat & Sun has no case of its own; it lands here together with the unit numbers above
            // the table, which must act the same way.
            default:
                return wd == 1 || wd == 7;
        }
    }
    // Whole months since the start's month, the day left out: from January 2024 to April 2025 it
    // is 12 + 3 = 15, which a step of three months divides and a step of four does not.
    const int months = (y - sy) * 12 + (m - sm);
    // The reminder counts weekdays from 0 for Sunday, hence the + 1 to match DayOfWeek. A byte
    // above 6 is held at 6 first and so means Saturday.
    if (months % MonthStepLength(r.MonthStep) != 0 || wd != std::min<int>(r.Weekday, 6) + 1)
        return false;
    // An order above the table acts as Last.
    const int order = std::min<int>(r.UnitOrOrder, roLast);
    if (order == roLast)
        return d + 7 > DaysInMonth(y, m);
    // The order counts from 0, and each one covers seven days: 0 is days 1 to 7, 1 is days 8 to
    // 14, 3 is days 22 to 28. Each weekday occurs once in such a span.
    return d > 7 * order && d <= 7 * (order + 1);
}

TDateTime BySearch(const TReminder& r, TDateTime T) {
    // The start is an occurrence even when the rule would not allow its day, so it has to be
    // answered before the search applies the rule.
    if (r.StartTime >= T)
        return r.StartTime;
    // The longest rules repeat after twelve months, so 800 days, more than two years, reach the
    // next occurrence even when the one in T's own month is already past.
    for (int i = 0; i < 800; ++i) {
        const TDateTime day = DateOf(T) + i;
        const TDateTime candidate = ComposeDateTime(day, r.StartTime);
        // On T's own day the start's time may already be over: with T at 9:00 and a start at 8:00,
        // day 0 gives a moment before T and the search moves on to a later day.
        if (candidate >= T && Allowed(r, day))
            return candidate;
    }
    return kNoOccurrence;
}

TEST(NextOccurrence, AgreesWithADayByDaySearchForRandomReminders) {
    // The fixed seed makes the same reminders come up in each run, so the case number in a failure
    // message can be found again.
    RandSeed(20240601);
    for (int i = 0; i < 20000; ++i) {
        TReminder r;
        // Starts are whole minutes within about thirty years from 2000. T stays within eleven
        // years of them, far from the last valid date, so each search has an occurrence to find.
        r.StartTime = At(2000, 1, 1) + Random(365 * 30) + Random(1440) / 1440.0;
        r.RepeatKind = Random(2) == 0 ? rkEveryUnit : rkWeekdayOfMonth;
        // Mostly valid values, sometimes beyond the tables.
        r.UnitOrOrder = static_cast<std::uint8_t>(Random(r.RepeatKind == rkEveryUnit ? 11 : 6));
        // Random gives values below its argument, so the weekday reaches 7 and the month step 5,
        // each one above its table. Both the rule and the search have to hold such values at the
        // last entry.
        r.Weekday = static_cast<std::uint8_t>(Random(8));
        r.MonthStep = static_cast<std::uint8_t>(Random(6));
        // T mostly after the start, at an arbitrary fraction of a second.
        const TDateTime T = r.StartTime - 30 + RandomReal() * 4000;
        // T lies between 30 days before the start and 3970 days after it, so both the early return
        // of the start and the search by rule are covered.
        const TDateTime next = NextOccurrence(r, T);
        const TDateTime expected = BySearch(r, T);
        // The two sides may add up date and time differently, so the last bits of the doubles can
        // differ. The tolerance of 1e-9 days is less than a tenth of a millisecond.
        ASSERT_NEAR(next, expected, 1e-9)
            << "case " << i << ": start " << Text(r.StartTime) << " kind " << int(r.RepeatKind) << " unit/order "
            << int(r.UnitOrOrder) << " weekday " << int(r.Weekday) << " step " << int(r.MonthStep) << ", T " << Text(T);
        // This check has no tolerance: a result even slightly before T would break the rule that a
        // repeating reminder's next occurrence is at or after T.
        ASSERT_GE(next, T);
        ASSERT_NEAR(TimeOf(next), TimeOf(r.StartTime), 1e-9);
    }
}

}  // namespace
}  // namespace tavorin
