// Tests of the reminder descriptions: note lines, occurrence texts through the injected formatter, repeat words.
#include "reminders/description.h"

#include <gtest/gtest.h>

#include "reminder_test_util.h"

namespace tavorin {
namespace {

using testing::At;
using testing::EveryUnit;
using testing::OneTime;
using testing::Text16;
using testing::WeekdayOfMonth;

// A one-time reminder has one moment only, so its start stays the next text although T is a month
// later, and no second occurrence is left to fill the following text.
TEST(Describe, OneTimeReminderHasNoFollowingOccurrence) {
    // The note mixes the three line ends CR LF, lone CR and lone LF. Each must give one break, so
    // CR LF may not be counted as two.
    const TReminder r = OneTime(At(2024, 5, 1, 12, 30), u"Call home\r\nthen\rleave\nnow");
    const TReminderDescription d = Describe(r, At(2024, 6, 1), Text16);
    EXPECT_EQ(d.NoteHtml, u"Call home<br>then<br>leave<br>now");
    EXPECT_EQ(d.NextText, u"2024-05-01 12:30:00") << "the start, even when past";
    EXPECT_EQ(d.FollowingText, u"");
    EXPECT_EQ(d.RepeatText, u"No repeat");
}

TEST(Describe, RepeatingReminderNamesItsNextTwoOccurrences) {
    // Weekday 5 is Friday counted from Sunday as 0, and step 1 means three months. From 26 January
    // the cycle goes on to April and July, so February and March give nothing.
    const TReminder r = WeekdayOfMonth(At(2024, 1, 26, 10), roLast, 5, 1);
    const TReminderDescription d = Describe(r, At(2024, 2, 1), Text16);
    EXPECT_EQ(d.NextText, u"2024-04-26 10:00:00");
    EXPECT_EQ(d.FollowingText, u"2024-07-26 10:00:00");
    EXPECT_EQ(d.RepeatText, u"On the Last Fri of the month, every 3 months");

    // T itself counts as an occurrence, so the following one has to be searched for after the next
    // one; searching from the same moment would give 10 March twice.
    const TReminderDescription daily = Describe(EveryUnit(At(2024, 1, 1, 8), ruDay), At(2024, 3, 10, 8), Text16);
    EXPECT_EQ(daily.NextText, u"2024-03-10 08:00:00") << "an occurrence exactly at T";
    EXPECT_EQ(daily.FollowingText, u"2024-03-11 08:00:00");
    EXPECT_EQ(daily.NoteHtml, u"");
}

TEST(Describe, RepeatTextForEveryChoice) {
    // The words depend on the kind and the rule bytes alone, so a start of 0 does for each row.
    // Bytes above their tables read as the last entry: unit 200 as Sat & Sun, and 77, 66, 55 as
    // Last, Sat and 12 months.
    const struct {
        TReminder reminder;
        const char16_t* text;
    } cases[] = {
        {EveryUnit(0, ruDay), u"Every day"},
        {EveryUnit(0, ruWeek), u"Every week"},
        {EveryUnit(0, ruMonth), u"Every month"},
        {EveryUnit(0, ruYear), u"Every year"},
        {EveryUnit(0, ruMonWedFri), u"Every Mon, Wed, Fri"},
        {EveryUnit(0, ruTueThuSat), u"Every Tue, Thu, Sat"},
        {EveryUnit(0, ruTueThu), u"Every Tue & Thu"},
        {EveryUnit(0, ruMonThruFri), u"Every Mon thru Fri"},
        {EveryUnit(0, ruSatSun), u"Every Sat & Sun"},
        {EveryUnit(0, 200), u"Every Sat & Sun"},
        {WeekdayOfMonth(0, roFirst, 0, 0), u"On the First Sun of the month, every month"},
        {WeekdayOfMonth(0, roSecond, 1, 2), u"On the Second Mon of the month, every 4 months"},
        {WeekdayOfMonth(0, roThird, 3, 3), u"On the Third Wed of the month, every 6 months"},
        {WeekdayOfMonth(0, roFourth, 4, 4), u"On the Fourth Thu of the month, every 12 months"},
        {WeekdayOfMonth(0, 77, 66, 55), u"On the Last Sat of the month, every 12 months"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatText(c.reminder), c.text);
    TReminder damaged = EveryUnit(0, ruDay);
    // An unknown kind is worded as no repeat even though the unit byte still says daily.
    damaged.RepeatKind = 9;
    EXPECT_EQ(RepeatText(damaged), u"No repeat");
}

TEST(Describe, NoOccurrenceAfterTheLastDateGivesEmptyTexts) {
    int calls = 0;
    const TDateTimeText counting = [&calls](TDateTime value) {
        ++calls;
        return Text16(value);
    };
    // The occurrence after 1 December 9999 would fall in the year 10000, outside the valid dates,
    // so there is no moment to format.
    const TReminderDescription d = Describe(EveryUnit(At(9999, 12, 1, 8), ruMonth), At(9999, 12, 2), counting);
    EXPECT_EQ(d.NextText, u"");
    EXPECT_EQ(d.FollowingText, u"");
    EXPECT_EQ(calls, 0) << "the formatter never sees a value without a date";

    // Here exactly one occurrence is left, 1 December, so only the following text is empty.
    const TReminderDescription last = Describe(EveryUnit(At(9999, 11, 1, 8), ruMonth), At(9999, 11, 2), counting);
    EXPECT_EQ(last.NextText, u"9999-12-01 08:00:00");
    EXPECT_EQ(last.FollowingText, u"");
}

}  // namespace
}  // namespace tavorin
