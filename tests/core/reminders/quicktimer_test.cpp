// The quick timer: the minutes its box accepts and the message for each kind of refusal; its reminder due after
// real minutes in Europe/Berlin, also across the daylight-saving changes; and the wake instant of a planned list,
// in UTC, across the same changes.
#include "reminders/quicktimer.h"

#include <string>

#include <gtest/gtest.h>

#include "berlin_clock.h"
#include "reminder_test_util.h"
#include "reminders/wake.h"

namespace tavorin {
namespace {

using testing::At;
using testing::BerlinOffsetAt;
using testing::Text;

// Checks the quick timer in the order a value passes through it: the text of the minutes box is
// read or stepped, the minutes become a one-time reminder in a planned list, and that list yields
// the next instant to wake at. Expected values are worked out by hand for Europe/Berlin, with
// local times going in and, for the wake instant, UTC coming out. The last test covers the
// conversion of such an instant to a count of steps since 1601. Most checks sit in tables of
// cases, and each row builds its own list, so no state passes from one row to the next.
constexpr double kSecond = 1.0 / 86400;
// Offsets from UTC in seconds, as a clock reading carries them: in summer 12:00 local is 10:00
// UTC, in winter it is 11:00 UTC.
constexpr std::int32_t kWinter = testing::kBerlinWinter, kSummer = testing::kBerlinSummer;

// A refused row needs a non-null phrase, because the loop searches the message for it; an accepted
// row leaves it null and it is not read.
struct MinutesCase {
    const char16_t* text;
    int minutes;           // 0: refused
    const char16_t* says;  // a word of the refusal's message
};

// The kind of refusal follows an order the rows pin down: text that is no whole number is refused
// as such, "-0" counts as zero and not as negative, and digits too many for an int are still
// judged by sign and size. "--5" and a lone "+" are not numbers, while one leading plus, leading
// zeros and surrounding blanks are accepted.
TEST(ReadTimerMinutes, AcceptsOneToADayAndSaysWhyOtherwise) {
    const MinutesCase cases[] = {
        {u"25", 25, nullptr},
        {u"1", 1, nullptr},
        {u"1440", 1440, nullptr},
        {u"  7\t", 7, nullptr},
        {u"+30", 30, nullptr},
        {u"0090", 90, nullptr},
        {u"", 0, u"Enter how many minutes"},
        {u"   ", 0, u"Enter how many minutes"},
        {u"0", 0, u"at least 1 minute"},
        {u"-0", 0, u"at least 1 minute"},
        {u"000", 0, u"at least 1 minute"},
        {u"-5", 0, u"cannot be negative"},
        {u"-99999999999999999999", 0, u"cannot be negative"},
        {u"1441", 0, u"at most 1440 minutes"},
        {u"99999999999999999999999999999999", 0, u"at most 1440 minutes"},
        {u"abc", 0, u"must be a whole number"},
        {u"2.5", 0, u"must be a whole number"},
        {u"1,5", 0, u"must be a whole number"},
        {u"10 min", 0, u"must be a whole number"},
        {u"1 0", 0, u"must be a whole number"},
        {u"+", 0, u"must be a whole number"},
        {u"--5", 0, u"must be a whole number"},
        {u"\uFF15", 0, u"must be a whole number"},  // a full-width five
    };
    for (const MinutesCase& c : cases) {
        const std::u16string text = c.text;
        const TTimerMinutes read = ReadTimerMinutes(text);
        // Narrows unit by unit, which is enough for a failure label; the full-width five does not
        // survive it, but the reader under test gets the unchanged text.
        const std::string shown(text.begin(), text.end());
        if (c.minutes) {
            ASSERT_TRUE(read.Minutes.has_value()) << shown;
            EXPECT_EQ(*read.Minutes, c.minutes) << shown;
            EXPECT_TRUE(read.Problem.empty()) << shown;
        } else {
            EXPECT_FALSE(read.Minutes.has_value()) << shown;
            EXPECT_NE(read.Problem.find(c.says), std::u16string::npos) << shown;
        }
    }
}

// The limits apply after the step, not before: "2000" with -1 gives 1999 and then 1440, where
// limiting first would give 1439. Likewise "-50" with 1 gives -49 and then 1. Text that is no
// whole number counts as 10, so an empty box stepped by -1 gives 9.
TEST(StepTimerMinutes, StaysWithinOneToADayAndStartsOverFromTenOverText) {
    const struct {
        const char16_t* text;
        int delta;
        int after;
    } steps[] = {{u"10", 1, 11},     {u" 25 ", -1, 24},   {u"1", -1, 1},  {u"1440", 5, 1440}, {u"0", -3, 1},
                 {u"-50", 1, 1},     {u"2000", -1, 1440}, {u"abc", 1, 11}, {u"", -1, 9},      {u"2.5", 1, 11},
                 {u"99999999999999999999999", -10, 1440}};
    for (const auto& s : steps) {
        const std::u16string text = s.text;
        EXPECT_EQ(StepTimerMinutes(text, s.delta), s.after) << std::string(text.begin(), text.end()) << " " << s.delta;
    }
}

// The local time alone is ambiguous in the repeated hour, so each row also gives the offset that
// tells which pass is meant.
struct TimerCase {
    const char* what;
    TDateTime local;
    std::int32_t offset;
    int minutes;
    const char* due;
};

// The minutes are counted in UTC: 01:50 winter time is 00:50 UTC, 30 minutes later is 01:20 UTC,
// and that reads 03:20 in summer time. The last row is the exception. 02:50 summer time plus 60
// real minutes would read 02:50 again, no later than the start and so due at once; the expected
// 03:50 adds the hour to the local reading instead.
TEST(AddTimerReminder, OneTimeReminderAfterRealMinutesWithItsNote) {
    const TimerCase cases[] = {
        {"a summer afternoon, an hour", At(2027, 6, 1, 12, 0), kSummer, 60, "2027-06-01 13:00:00"},
        {"across midnight", At(2027, 12, 31, 23, 50), kWinter, 15, "2028-01-01 00:05:00"},
        {"into the skipped hour", At(2027, 3, 28, 1, 50), kWinter, 30, "2027-03-28 03:20:00"},
        {"a whole day over the spring change", At(2027, 3, 27, 12, 0), kWinter, 1440, "2027-03-28 13:00:00"},
        {"first pass of the repeated hour into the second", At(2027, 10, 31, 2, 50), kSummer, 60,
         "2027-10-31 03:50:00"},
    };
    for (const TimerCase& c : cases) {
        TReminderList list;
        TReminder daily = testing::EveryUnit(At(2027, 1, 1, 8), ruDay);
        daily.Note = u"daily";
        list.Add(daily);
        // The 60 is the length of a timer minute in seconds; the list is changed in place and the
        // local due time comes back.
        const TDateTime due = AddTimerReminder(list, {c.local, c.offset}, c.minutes, 60, u"Tea <now> & \"go\"",
                                               BerlinOffsetAt);
        EXPECT_EQ(Text(due), c.due) << c.what;
        ASSERT_EQ(list.Count(), 2) << c.what;
        bool found = false;
        // Searched by note because the position varies: a timer due at 13:00 today precedes the
        // daily reminder of tomorrow 08:00, but the whole-day row is due at 13:00 on 28 March,
        // after that day's 08:00.
        for (const TReminder& r : list.Items()) {
            if (r.Note != u"Tea <now> & \"go\"")
                continue;
            found = true;
            EXPECT_EQ(r.RepeatKind, rkNoRepeat) << c.what;
            EXPECT_EQ(Text(r.StartTime), c.due) << c.what;
            // No planning call is made here, so this holds only if adding the timer also plans the
            // list.
            EXPECT_EQ(r.NextTime, r.StartTime) << c.what << ": planned";
        }
        EXPECT_TRUE(found) << c.what << ": the note as given";
        EXPECT_LE(list.Items()[0].NextTime, list.Items()[1].NextTime) << c.what << ": sorted";
    }
}

// Five minutes of 6 seconds each make 30 seconds, so 12:00:00 becomes 12:00:30. The empty last
// argument passes no zone rules, which must be accepted.
TEST(AddTimerReminder, ATestMinuteOfSecondsCountsThoseSeconds) {
    TReminderList list;
    const TDateTime due = AddTimerReminder(list, {At(2027, 6, 1, 12, 0), kSummer}, 5, 6, kTimerDefaultNote, {});
    EXPECT_EQ(Text(due), "2027-06-01 12:00:30");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items()[0].Note, u"Time is up");
}

// ---- the wake instant ----

struct WakeCase {
    const char* what;
    TDateTime next;      // local
    const char* utc;     // the instant to wake at
};

// A local time in the skipped hour and 03:00 just after it give the same instant, 01:00 UTC, since
// the clock jumps from 02:00 to 03:00 there.
TEST(NextWakeInstant, TheNextReminderInUtcAcrossTheChanges) {
    const WakeCase cases[] = {
        {"winter", At(2027, 1, 10, 7, 30), "2027-01-10 06:30:00"},
        {"summer", At(2027, 7, 10, 7, 30), "2027-07-10 05:30:00"},
        {"in the hour the spring change skips: at the change", At(2027, 3, 28, 2, 30), "2027-03-28 01:00:00"},
        {"just after the spring change", At(2027, 3, 28, 3, 0), "2027-03-28 01:00:00"},
        {"in the repeated hour: its first pass", At(2027, 10, 31, 2, 30), "2027-10-31 00:30:00"},
        {"after the repeated hour", At(2027, 10, 31, 3, 30), "2027-10-31 02:30:00"},
    };
    for (const WakeCase& c : cases) {
        TReminderList list;
        list.Add(testing::OneTime(c.next, u"one"));
        // Dates count in days, so this one is due a day later and must not be the one chosen.
        list.Add(testing::OneTime(c.next + 1, u"later"));
        // Planned as of 1 January, before the earliest row, so every reminder still lies ahead.
        list.PlanAll(At(2027, 1, 1));
        const std::optional<TDateTime> wake = NextWakeInstant(list, At(2027, 1, 1), BerlinOffsetAt);
        ASSERT_TRUE(wake.has_value()) << c.what;
        // Half a millisecond is added because rounding in the day fraction can leave the instant a
        // hair below the full second, which would then read as the second before.
        EXPECT_EQ(Text(*wake + 0.5 / 86400000), c.utc) << c.what;
    }
}

TEST(NextWakeInstant, SkipsWhatIsDueAlreadyAndNothingAheadIsNoWake) {
    const TDateTime now = At(2027, 6, 1, 12, 0);
    TReminderList list;
    EXPECT_FALSE(NextWakeInstant(list, now, BerlinOffsetAt).has_value()) << "an empty list";
    // Kept due at a resume: shown by the next tick, sorted first.
    list.Add(testing::OneTime(now - 10 * kSecond, u"due"));
    list.PlanAll(now);
    EXPECT_FALSE(NextWakeInstant(list, now, BerlinOffsetAt).has_value()) << "only one already due";
    list.Add(testing::EveryUnit(At(2027, 1, 1, 8, 0), ruDay));
    list.Add(testing::OneTime(now + 1.0 / 24, u"in an hour"));
    // Planned again, as the two reminders just added have no next time worked out yet; the daily
    // one falls on 2 June, since 08:00 today has passed.
    list.PlanAll(now);
    const std::optional<TDateTime> wake = NextWakeInstant(list, now, BerlinOffsetAt);
    ASSERT_TRUE(wake.has_value());
    EXPECT_EQ(Text(*wake + 0.5 / 86400000), "2027-06-01 11:00:00") << "the one in an hour, in UTC";
    // At its very instant it no longer lies ahead: the daily one tomorrow does.
    const std::optional<TDateTime> after = NextWakeInstant(list, now + 1.0 / 24, BerlinOffsetAt);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(Text(*after + 0.5 / 86400000), "2027-06-02 06:00:00");
}

// A step is 100 nanoseconds, ten million to the second. The first number is the steps from 1601 to
// 1970, 134774 days, and 1813053600 is the seconds from 1970 to the date tested.
TEST(FileTimeSteps, CountsFrom1601ToTheMillisecond) {
    EXPECT_EQ(FileTimeSteps(At(1601, 1, 1)), 0);
    // 2027-06-15 10:00:00 UTC.
    EXPECT_EQ(FileTimeSteps(At(2027, 6, 15, 10)), 116444736000000000ll + 1813053600ll * 10000000ll);
    // One millisecond more is exactly 10000 steps; the comparison allows no tolerance, so rounding
    // noise in the day fraction must not reach the result.
    EXPECT_EQ(FileTimeSteps(At(2027, 6, 15, 10) + 1.0 / 86400000), 116444736000000000ll + 1813053600ll * 10000000ll +
                                                                       10000);
}

}  // namespace
}  // namespace tavorin
