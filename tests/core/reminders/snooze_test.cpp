// The snooze's due time in Europe/Berlin across midnight and both daylight-saving changes, and a snoozed
// reminder driven through the clock's once-a-second work: shown once, after the real time chosen.
#include "reminders/snooze.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "berlin_clock.h"
#include "reminder_test_util.h"
#include "reminders/duetick.h"

namespace tavorin {
namespace {

using testing::At;
using testing::Text;

using testing::BerlinOffsetAt;

constexpr double kSecond = 1.0 / 86400;
constexpr std::int32_t kWinter = testing::kBerlinWinter, kSummer = testing::kBerlinSummer;

struct DueCase {
    const char* what;
    TDateTime local;
    std::int32_t offset;
    int minutes;
    const char* due;
};

TEST(SnoozeDueTime, CountsRealTimeAcrossMidnightAndDaylightSaving) {
    const DueCase cases[] = {
        {"a summer afternoon", At(2027, 6, 1, 12, 0), kSummer, 10, "2027-06-01 12:10:00"},
        {"across midnight into a new year", At(2027, 12, 31, 23, 55), kWinter, 10, "2028-01-01 00:05:00"},
        {"into the skipped hour", At(2027, 3, 28, 1, 55), kWinter, 10, "2027-03-28 03:05:00"},
        {"the skipped hour passed whole", At(2027, 3, 28, 1, 45), kWinter, 30, "2027-03-28 03:15:00"},
        {"within the first pass of the repeated hour", At(2027, 10, 31, 2, 20), kSummer, 30, "2027-10-31 02:50:00"},
        {"within the second pass", At(2027, 10, 31, 2, 10), kWinter, 15, "2027-10-31 02:25:00"},
        {"first pass to second: the local time later instead", At(2027, 10, 31, 2, 55), kSummer, 10,
         "2027-10-31 03:05:00"},
        {"first pass to second, longest choice", At(2027, 10, 31, 2, 40), kSummer, 30, "2027-10-31 03:10:00"},
        {"into the repeated hour from before it", At(2027, 10, 31, 1, 50), kSummer, 15, "2027-10-31 02:05:00"},
    };
    for (const DueCase& c : cases) {
        const TDateTime due = SnoozeDueTime({c.local, c.offset}, c.minutes * 60.0, BerlinOffsetAt);
        EXPECT_EQ(Text(due), c.due) << c.what;
        EXPECT_GT(due, c.local) << c.what;
    }
    // Without the zone's rules the offset of the reading holds throughout.
    EXPECT_EQ(Text(SnoozeDueTime({At(2027, 3, 28, 1, 55), kWinter}, 600, {})), "2027-03-28 02:05:00");
}

TEST(AddSnoozedReminders, OneTimeReminderPerNoteDueTogether) {
    TReminderList list;
    TReminder daily = testing::EveryUnit(At(2027, 1, 1, 8), ruDay);
    daily.Note = u"daily";
    list.Add(daily);
    const std::vector<std::u16string> notes{u"tea", u"call \u00e9mile"};
    const TDateTime now = At(2027, 6, 1, 12, 0);
    AddSnoozedReminders(list, notes, At(2027, 6, 1, 12, 10), now);
    ASSERT_EQ(list.Count(), 3);
    const auto items = list.Items();
    // Planned: the two snoozed ones come first, the daily one at 08:00 tomorrow after them.
    EXPECT_EQ(items[2].Note, u"daily");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i].RepeatKind, rkNoRepeat);
        EXPECT_EQ(Text(items[i].NextTime), "2027-06-01 12:10:00");
    }
    EXPECT_TRUE((items[0].Note == notes[0] && items[1].Note == notes[1]) ||
                (items[0].Note == notes[1] && items[1].Note == notes[0]));
}

class SnoozeThroughTheDueTick : public testing::BerlinClockTest {
  protected:
    // Ticks second by second until the snoozed note is shown (at most the limit); the seconds it took, -1 if never.
    int SecondsUntilShown(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Advance(1000);
            const int n = RunDueReminders(List, Now(), ClockJumped(), {nullptr, [](const TReminder&) { return true; }});
            shown_ += n;
            if (n > 0)
                return i;
        }
        return -1;
    }

    void Snooze(int minutes) {
        const TLocalReading now = ReadLocalClock();
        const std::vector<std::u16string> notes{u"again"};
        AddSnoozedReminders(List, notes, SnoozeDueTime(now, minutes * 60.0, BerlinOffsetAt), now.Local);
        ResetClockJumpReference();
    }

    TReminderList List;
    int shown_ = 0;
};

TEST_F(SnoozeThroughTheDueTick, ShownOnceAfterTheRealMinutesAcrossTheSpringChange) {
    Utc = At(2027, 3, 28, 0, 55);  // 01:55 winter time
    Snooze(10);
    EXPECT_EQ(SecondsUntilShown(3600), 600);
    EXPECT_EQ(Text(Now()), "2027-03-28 03:05:00");
    EXPECT_EQ(SecondsUntilShown(3600), -1) << "shown a second time";
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(SnoozeThroughTheDueTick, NeverDueAtOnceInTheRepeatedHour) {
    Utc = At(2027, 10, 31, 0, 55);  // 02:55 summer time, the first pass
    Snooze(10);
    EXPECT_EQ(SecondsUntilShown(5), -1) << "due at once";
    EXPECT_EQ(SecondsUntilShown(2 * 3600), 70 * 60 - 5) << "due at 03:05 winter time";
    EXPECT_EQ(shown_, 1);
}

}  // namespace
}  // namespace tavorin
