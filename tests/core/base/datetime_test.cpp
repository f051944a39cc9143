// Tests of date-time values: calendar rules, encoding and decoding, month steps and the clock source.
#include "base/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/errors.h"

namespace tavorin {
namespace {

// Works through tables of dates and times, each row compared with what the date-time functions
// return. Such a value is a double: whole days counted from 1899-12-30, with the time of day as
// the fraction. Encoding is checked first, because later tests build their inputs with EncodeDate,
// EncodeTime and ComposeDateTime and read the results back through the two decode helpers. The
// last group replaces the clock behind Now(), which is shared by the whole process, so it runs
// under a fixture that puts the default back after each test.
struct Ymd {
    int year, month, day;
};

Ymd DecodeYmd(TDateTime value) {
    Ymd r{};
    DecodeDate(value, r.year, r.month, r.day);
    return r;
}

struct Hnsm {
    int hour, minute, second, msec;
};

// DecodeTime fills the four fields by reference; gathering them in one struct lets a whole decoded
// time be held and compared field by field.
Hnsm DecodeHnsm(TDateTime value) {
    Hnsm r{};
    DecodeTime(value, r.hour, r.minute, r.second, r.msec);
    return r;
}

// 1900 and 2100 divide by 100 but not by 400, so they are common years, while 2000 and 2400 divide
// by 400 and are leap. Year 4 shows that the rule is also applied to years long before the
// calendar was introduced.
TEST(DateTimeCalendar, LeapYearsFollowTheGregorianRule) {
    const struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2100, false}, {2400, true}, {2024, true}, {2023, false}, {4, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

// A month outside 1 to 12 gives 0 days instead of an error.
TEST(DateTimeCalendar, DaysInMonth) {
    const struct {
        int year, month, days;
    } cases[] = {{2023, 2, 28}, {2024, 2, 29},  {1900, 2, 28}, {2000, 2, 29},
                 {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Day numbers are whole and small enough for a double to hold exactly, so plain equality is right
// here. For 1900-03-01 the count is 2 for January 1, plus 31, plus 28, which is 61.
TEST(DateTimeEncode, KnownDayNumbers) {
    const struct {
        Ymd date;
        double value;
    } cases[] = {
        {{1899, 12, 30}, 0},  {{1899, 12, 31}, 1},       {{1900, 1, 1}, 2},
        {{1899, 12, 29}, -1}, {{1970, 1, 1}, 25569},     {{2000, 1, 1}, 36526},
        {{1, 1, 1}, -693593}, {{9999, 12, 31}, 2958465}, {{1900, 3, 1}, 61},  // no Feb 29 in 1900
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.date.year, c.date.month, c.date.day), c.value) << c.date.year;
        // Decoding starts from the table's number, not from the encoded result, so an error in one
        // direction cannot hide an error in the other.
        const Ymd back = DecodeYmd(c.value);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
    }
}

// The same bad date is reported in two ways: TryEncodeDate returns false, EncodeDate throws. The
// last two rows fix the accepted years at 1 to 9999.
TEST(DateTimeEncode, InvalidDatesAreRefused) {
    const Ymd cases[] = {{2023, 2, 29}, {1900, 2, 29}, {2023, 4, 31}, {2023, 0, 1},
                         {2023, 13, 1}, {2023, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const auto& c : cases) {
        TDateTime value = 123;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, value)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(value, 123) << "result untouched on failure";
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), EConvertError);
    }
}

// Each row breaks one field by the smallest step past its limit. 24:00 is not accepted as the end
// of a day.
TEST(DateTimeEncode, InvalidTimesAreRefused) {
    const Hnsm cases[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_THROW(EncodeTime(c.hour, c.minute, c.second, c.msec), EConvertError) << c.hour << ":" << c.minute;
}

// The first two values lie one day outside the range, next to -693593 (0001-01-01) and 2958465
// (9999-12-31). Decoding answers with zeros where encoding throws. The others do not fit an
// integer day number, and casting them to one would be undefined, so they have to be caught before
// any cast.
TEST(DateTimeDecode, OutOfRangeValuesDecodeToZeros) {
    const double cases[] = {-693594.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (const double value : cases) {
        const Ymd d = DecodeYmd(value);
        EXPECT_EQ(d.year, 0) << value;
        EXPECT_EQ(d.month, 0);
        EXPECT_EQ(d.day, 0);
    }
}

// Every millisecond of a day must come back exactly, also on dates far from the epoch and before it.
TEST(DateTimeRoundTrip, DateAndTimeSurviveEncodeAndDecode) {
    // The far dates leave the fewest bits for the time. Near day 2958465 neighbouring doubles are
    // 2^-31 of a day apart, about 0.04 ms, so a decoded time is slightly off and must be rounded
    // to the nearest millisecond, not cut.
    const Ymd dates[] = {{1899, 12, 30}, {1899, 12, 29}, {1800, 6, 15}, {2024, 2, 29}, {9999, 12, 31}, {1, 1, 1}};
    const Hnsm times[] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {6, 0, 0, 0}, {12, 34, 56, 789}, {23, 59, 59, 999}};
    for (const auto& d : dates) {
        for (const auto& t : times) {
            const TDateTime value =
                ComposeDateTime(EncodeDate(d.year, d.month, d.day), EncodeTime(t.hour, t.minute, t.second, t.msec));
            const Ymd date = DecodeYmd(value);
            const Hnsm time = DecodeHnsm(value);
            EXPECT_EQ(date.year, d.year);
            EXPECT_EQ(date.month, d.month);
            EXPECT_EQ(date.day, d.day);
            EXPECT_EQ(time.hour, t.hour) << d.year << " " << t.hour << ":" << t.minute << ":" << t.second;
            EXPECT_EQ(time.minute, t.minute);
            EXPECT_EQ(time.second, t.second);
            EXPECT_EQ(time.msec, t.msec);
        }
    }
}

TEST(DateTimeDecode, NegativeValuesUseTheAbsoluteFraction) {
    // -1.25: the day before the epoch at 06:00, not 18:00.
    const Ymd date = DecodeYmd(-1.25);
    const Hnsm time = DecodeHnsm(-1.25);
    EXPECT_EQ(date.year, 1899);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(time.hour, 6);
    EXPECT_EQ(time.minute, 0);
    // Between -1 and 0 the date is the epoch itself.
    EXPECT_EQ(DecodeYmd(-0.5).day, 30);
    EXPECT_EQ(DecodeHnsm(-0.5).hour, 12);
    // For a negative date the time is subtracted: -1 and 0.25 give -1.25. Plain addition would
    // give -0.75, which decodes as 18:00 on December 30.
    EXPECT_EQ(ComposeDateTime(-1.0, 0.25), -1.25);
    EXPECT_EQ(ComposeDateTime(0.0, 0.25), 0.25);
}

// Rounding stops at 23:59:59.999 because the date is decoded separately from the whole part. If
// 86399999.5 ms became 86400000, the time would wrap to midnight while the date stayed on the old
// day.
TEST(DateTimeDecode, MillisecondsRoundToNearestAndNeverReachMidnight) {
    const struct {
        double msOfDay;  // the time of day in milliseconds
        Hnsm expected;
    } cases[] = {
        {1000.4, {0, 0, 1, 0}},          {1000.6, {0, 0, 1, 1}}, {59999.7, {0, 1, 0, 0}},  // carries into the minute
        {86399999.4, {23, 59, 59, 999}},                                                   // 23:59:59.9994
        {86399999.5, {23, 59, 59, 999}},  // 23:59:59.9995 must not become 24:00
        {86399999.9, {23, 59, 59, 999}},
    };
    for (const auto& c : cases) {
        for (const double date : {0.0, 45000.0, -2.0}) {
            // Before the epoch the fraction points away from zero, so the time is subtracted to
            // land on the same day.
            const double value = date >= 0 ? date + c.msOfDay / kMSecsPerDay : date - c.msOfDay / kMSecsPerDay;
            const Hnsm t = DecodeHnsm(value);
            EXPECT_EQ(t.hour, c.expected.hour) << c.msOfDay << " on " << date;
            EXPECT_EQ(t.minute, c.expected.minute) << c.msOfDay << " on " << date;
            EXPECT_EQ(t.second, c.expected.second) << c.msOfDay << " on " << date;
            EXPECT_EQ(t.msec, c.expected.msec) << c.msOfDay << " on " << date;
            EXPECT_EQ(DecodeYmd(value).day, DecodeYmd(date).day) << "the date never moves";
        }
    }
}

// 1000.5 rounds down to 1000, which shows as second 1 and millisecond 0; rounding halves upwards
// would show millisecond 1.
TEST(DateTimeDecode, MillisecondTiesGoToTheEvenNeighbour) {
    const struct {
        double msOfDay;
        int msec;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {1000.5, 0}};
    for (const auto& c : cases) {
        const double value = c.msOfDay / kMSecsPerDay;
        // Only a value that really holds the tie tests the tie rule.
        ASSERT_EQ(value * kMSecsPerDay, c.msOfDay);
        EXPECT_EQ(DecodeHnsm(value).msec, c.msec) << c.msOfDay;
    }
}

// Day 0 is a Saturday, 7. The dates before it have negative day numbers, for which the % operator
// gives a negative remainder, so the result must be brought back into 1 to 7.
TEST(DateTimeWeekday, KnownDates) {
    const struct {
        Ymd date;
        int dayOfWeek;  // 1 = Sunday
    } cases[] = {
        {{1899, 12, 30}, 7}, {{1899, 12, 31}, 1}, {{1899, 12, 29}, 6}, {{1969, 7, 20}, 1},
        {{2000, 1, 1}, 7},   {{2024, 2, 29}, 5},  {{1, 1, 1}, 2},      {{1752, 9, 14}, 5},
    };
    for (const auto& c : cases) {
        const TDateTime date = EncodeDate(c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(DayOfWeek(date), c.dayOfWeek) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        // On 1899-12-29 this value is -1.75. It has to be cut towards zero to -1, a Friday;
        // rounding down to -2 would give Thursday.
        EXPECT_EQ(DayOfWeek(ComposeDateTime(date, 0.75)), c.dayOfWeek) << "time of day does not matter";
    }
}

// The date keeps its sign but the time does not: -1.25 splits into -1 and 0.25. Quarters are exact
// in binary, so equality holds without a tolerance.
TEST(DateTimeParts, DateOfAndTimeOf) {
    EXPECT_EQ(DateOf(45000.75), 45000.0);
    EXPECT_EQ(TimeOf(45000.75), 0.75);
    EXPECT_EQ(DateOf(-1.25), -1.0);
    EXPECT_EQ(TimeOf(-1.25), 0.25);
    // Cutting -0.5 towards zero yields -0.0, which compares equal to 0.0, so only the sign bit can
    // show the difference.
    EXPECT_FALSE(std::signbit(DateOf(-0.5))) << "no negative zero date";
}

TEST(DateTimeIncMonth, ClampsTheDayAndKeepsTheTime) {
    const struct {
        Ymd from;
        int months;
        Ymd to;
    } cases[] = {
        {{2023, 1, 31}, 1, {2023, 2, 28}},    {{2024, 1, 31}, 1, {2024, 2, 29}},  {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2023, 5, 31}, 1, {2023, 6, 30}},    {{2023, 12, 15}, 1, {2024, 1, 15}}, {{2023, 1, 15}, -1, {2022, 12, 15}},
        {{2023, 1, 15}, -13, {2021, 12, 15}}, {{2024, 2, 29}, 12, {2025, 2, 28}}, {{2023, 8, 31}, -6, {2023, 2, 28}},
        {{2023, 6, 10}, 0, {2023, 6, 10}},    {{1900, 1, 5}, -1, {1899, 12, 5}},  {{1899, 12, 5}, 1, {1900, 1, 5}},
    };
    const TDateTime time = EncodeTime(13, 45, 30, 250);
    for (const auto& c : cases) {
        const TDateTime from = ComposeDateTime(EncodeDate(c.from.year, c.from.month, c.from.day), time);
        // The step must take date and time apart and compose them again. Going from 1900-01-05
        // (day 6) back to 1899-12-05 (day -25), subtracting 31 from 6.573 would give -24.427,
        // which reads as December 6 at about 10:15.
        const TDateTime to = IncMonth(from, c.months);
        const Ymd d = DecodeYmd(to);
        EXPECT_EQ(d.year, c.to.year) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
        EXPECT_EQ(d.month, c.to.month) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
        EXPECT_EQ(d.day, c.to.day) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
        const Hnsm t = DecodeHnsm(to);
        EXPECT_EQ(t.hour, 13);
        EXPECT_EQ(t.minute, 45);
        EXPECT_EQ(t.second, 30);
        EXPECT_EQ(t.msec, 250);
    }
}

// The results would fall in year 10000 and year 0, just past the years EncodeDate accepts.
TEST(DateTimeIncMonth, LeavingTheValidRangeThrows) {
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
    EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
}

class ClockSourceTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so a fixed clock never leaks into the next test.
    void TearDown() override { ResetClockSource(); }
};

TEST_F(ClockSourceTest, NowComesFromTheInstalledSource) {
    SetClockSource([] { return 45000.5; });
    EXPECT_EQ(Now(), 45000.5);
    ResetClockSource();
    // The default source is the real clock: some date after this code was written.
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
    EXPECT_LT(Now(), EncodeDate(2200, 1, 1));
}

TEST_F(ClockSourceTest, AnEmptySourceRestoresTheDefault) {
    // 1.0 is a day in 1899, so if this source stayed installed the comparison with 2024 below
    // would fail.
    SetClockSource([] { return 1.0; });
    SetClockSource({});
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
}

// Sets the C library's zone for one test and restores the previous one.
class FixedZone {
  public:
    explicit FixedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            FHadOld = true;
            // The text is copied because the pointer from getenv may become invalid once Set
            // changes the environment.
            FOld = old;
        }
        Set(zone);
    }
    ~FixedZone() {
        if (FHadOld)
            Set(FOld.c_str());
        else
            Unset();
    }

  private:
    // Setting TZ alone is not enough: tzset makes the C library read the variable again.
    static void Set(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone);
        _tzset();
#else
        setenv("TZ", zone, 1);
        tzset();
#endif
    }
    static void Unset() {
#ifdef _WIN32
        // On Windows an empty value removes the variable.
        _putenv_s("TZ", "");
        _tzset();
#else
        unsetenv("TZ");
        tzset();
#endif
    }
    // Tells a variable that was set but empty from one that was absent, since the two are restored
    // differently.
    bool FHadOld = false;
    std::string FOld;
};

TEST_F(ClockSourceTest, DefaultSourceGivesLocalTime) {
    // In a TZ text the sign counts hours to be added to local time to reach UTC, so -5 lies east.
    const FixedZone zone("XYZ-5");  // five hours east of UTC, no daylight saving
    using namespace std::chrono;
    // 25569 is the day number of 1970-01-01, where the system clock's count starts.
    const double utcNow =
        25569.0 + duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / kMSecsPerDay;
    const double offsetHours = (SystemClockNow() - utcNow) * 24.0;
    // One second of tolerance covers the time between the two clock readings.
    EXPECT_NEAR(offsetHours, 5.0, 1.0 / 3600);
    EXPECT_EQ(SystemLocalReading().OffsetSeconds, 5 * 3600) << "the offset comes with the reading";
    // Created while the first zone is still alive. Destruction runs in reverse, so this one
    // restores XYZ-5 and the first then restores the original setting.
    const FixedZone west("XYZ+3:30");
    EXPECT_EQ(SystemLocalReading().OffsetSeconds, -(3 * 3600 + 1800));
}

// A plain source supplies only a time, so its offset reads as 0. Both setters feed Now() and
// ReadLocalClock(), and the source installed last is the one used.
TEST_F(ClockSourceTest, APlainSourceReportsASteadyOffsetAndALocalSourceItsOwn) {
    SetClockSource([] { return 45000.5; });
    EXPECT_EQ(ReadLocalClock().Local, 45000.5);
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 0);
    SetLocalClockSource([] { return TLocalReading{45000.25, 7200}; });
    EXPECT_EQ(Now(), 45000.25);
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 7200);
    SetLocalClockSource({});
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1)) << "an empty source restores the default";
}

}  // namespace
}  // namespace tavorin
