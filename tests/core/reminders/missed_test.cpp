// Reminders missed while the clock was not running: which occurrences count (one-time, every repeat kind, many
// misses coalesced into one entry), the mark in UTC against local time in Europe/Berlin (the hour that repeats and
// the hour that is skipped), and the planning at start-up with a mark, without one, and with one in the future.
#include "reminders/missed.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "berlin_clock.h"
#include "reminder_test_util.h"

namespace tavorin {
namespace {

using testing::At;
using testing::BerlinOffsetAt;
using testing::EveryUnit;
using testing::OneTime;
using testing::Text;
using testing::WeekdayOfMonth;

constexpr double kSecond = 1.0 / 86400;
constexpr double kHour = 1.0 / 24;

TReminder Named(TReminder r, std::u16string note) {
    r.Note = std::move(note);
    return r;
}

// "note: count, last" for each missed reminder, in the order collected.
std::vector<std::string> Describe(const std::vector<TMissedReminder>& missed) {
    std::vector<std::string> out;
    for (const TMissedReminder& m : missed)
        out.push_back(std::string(m.Reminder.Note.begin(), m.Reminder.Note.end()) + ": " + std::to_string(m.Count) +
                      ", " + Text(m.Last));
    return out;
}

// The reading of Berlin's clock at an instant of UTC.
TLocalReading BerlinAt(TDateTime utc) {
    const std::int32_t offset = BerlinOffsetAt(utc);
    return {utc + offset * kSecond, offset};
}

struct MissedCase {
    const char* what;
    TReminder reminder;
    const char* expected;  // "count, last", or "" for nothing missed
};

// Closed on Tuesday 1 June 2027 at 08:55, started again on Wednesday 9 June at 09:10.
TEST(CollectMissed, EachKindCountsItsOccurrencesBetweenTheMarkAndNow) {
    const TDateTime after = At(2027, 6, 1, 8, 55), upTo = At(2027, 6, 9, 9, 10);
    const MissedCase cases[] = {
        {"one-time after the mark", OneTime(At(2027, 6, 1, 9)), "1, 2027-06-01 09:00:00"},
        {"one-time exactly at the mark (checked)", OneTime(after), ""},
        {"one-time before the mark", OneTime(At(2027, 5, 30, 9)), ""},
        {"one-time exactly now", OneTime(upTo), "1, 2027-06-09 09:10:00"},
        {"one-time later", OneTime(upTo + kSecond), ""},
        {"daily, every day coalesced", EveryUnit(At(2027, 1, 1, 7, 30), ruDay), "8, 2027-06-09 07:30:00"},
        {"daily, started in between", EveryUnit(At(2027, 6, 5, 10), ruDay), "4, 2027-06-08 10:00:00"},
        {"daily, starting later", EveryUnit(At(2027, 6, 10, 7), ruDay), ""},
        {"weekly on Mondays", EveryUnit(At(2027, 5, 31, 12), ruWeek), "1, 2027-06-07 12:00:00"},
        {"monthly", EveryUnit(At(2027, 1, 5, 9), ruMonth), "1, 2027-06-05 09:00:00"},
        {"monthly, none in between", EveryUnit(At(2027, 1, 31, 9), ruMonth), ""},
        {"yearly", EveryUnit(At(2020, 6, 3, 9), ruYear), "1, 2027-06-03 09:00:00"},
        {"Mon thru Fri", EveryUnit(At(2027, 1, 1, 18), ruMonThruFri), "6, 2027-06-08 18:00:00"},
        {"Sat & Sun", EveryUnit(At(2027, 1, 2, 8), ruSatSun), "2, 2027-06-06 08:00:00"},
        {"first Monday of the month", WeekdayOfMonth(At(2027, 1, 4, 8), roFirst, 1, 0), "1, 2027-06-07 08:00:00"},
        {"last Friday every 3 months", WeekdayOfMonth(At(2027, 1, 29, 8), roLast, 5, 1), ""},
    };
    for (const MissedCase& c : cases) {
        TReminderList list;
        list.Add(Named(c.reminder, u"r"));
        const std::vector<TMissedReminder> missed = CollectMissed(list, after, upTo);
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{std::string("r: ") + c.expected} : std::vector<std::string>{};
        EXPECT_EQ(Describe(missed), expected) << c.what;
    }
}

TEST(CollectMissed, OneEntryPerReminderOrderedByItsLastMiss) {
    TReminderList list;
    list.Add(Named(EveryUnit(At(1900, 1, 1, 7, 30), ruDay), u"daily"));
    list.Add(Named(OneTime(At(2027, 6, 1, 9)), u"once"));
    list.Add(Named(OneTime(At(2027, 6, 30, 9)), u"later"));
    list.Add(Named(EveryUnit(At(2026, 6, 2, 20), ruYear), u"yearly"));
    EXPECT_EQ(Describe(CollectMissed(list, At(2027, 6, 1, 8, 55), At(2027, 6, 2, 9, 10))),
              (std::vector<std::string>{"once: 1, 2027-06-01 09:00:00", "daily: 1, 2027-06-02 07:30:00"}));
    // A year away: every day of it, each once.
    EXPECT_EQ(Describe(CollectMissed(list, At(2026, 6, 2, 9), At(2027, 6, 2, 9))),
              (std::vector<std::string>{"yearly: 1, 2026-06-02 20:00:00", "once: 1, 2027-06-01 09:00:00",
                                        "daily: 365, 2027-06-02 07:30:00"}));
    EXPECT_TRUE(CollectMissed(list, At(2027, 6, 2, 9), At(2027, 6, 2, 9)).empty()) << "nothing in between";
    EXPECT_TRUE(CollectMissed(list, At(2027, 6, 3, 9), At(2027, 6, 2, 9)).empty()) << "a mark after now";
    // A mark of a century ago counts no further back than the span.
    const std::vector<TMissedReminder> old = CollectMissed(list, At(1927, 1, 1), At(2027, 6, 2, 9));
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(old.back().Count, static_cast<int>(kMissedSpanDays));
}

TEST(TakeMissed, TheOneTimeOnesLeaveTheListWhichCountsAsCheckedUpToNow) {
    TReminderList list;
    list.Add(Named(OneTime(At(2027, 6, 1, 9)), u"once"));
    list.Add(Named(OneTime(At(2027, 6, 3, 9)), u"tomorrow"));
    list.Add(Named(EveryUnit(At(2027, 1, 1, 7, 30), ruDay), u"daily"));
    EXPECT_TRUE(TakeMissed(list, At(2027, 6, 2, 9, 10)).empty()) << "a first start: nothing checked yet";
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CheckedUntil(), kNothingChecked);

    list.SetCheckedUntil(At(2027, 6, 1, 8, 55));
    EXPECT_EQ(Describe(TakeMissed(list, At(2027, 6, 2, 9, 10))),
              (std::vector<std::string>{"once: 1, 2027-06-01 09:00:00", "daily: 1, 2027-06-02 07:30:00"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0).Note, u"tomorrow");
    EXPECT_EQ(list.GetItem(1).Note, u"daily");
    EXPECT_EQ(Text(list.CheckedUntil()), "2027-06-02 09:10:00");
    list.PlanAll(At(2027, 6, 2, 9, 10));
    EXPECT_TRUE(TakeMissed(list, At(2027, 6, 2, 9, 10)).empty()) << "taken once";
}

// ---- local time and the mark in UTC, Europe/Berlin in 2027 ----

TEST(MarkInUtc, TheLatestLocalTimeReachedAndTheFirstInstantReachingIt) {
    struct Case {
        const char* what;
        TDateTime utc;
        const char* latest;
    } latest[] = {
        {"summer", At(2027, 6, 1, 10), "2027-06-01 12:00:00"},
        {"winter", At(2027, 1, 1, 10), "2027-01-01 11:00:00"},
        {"after the skipped hour", At(2027, 3, 28, 1, 10), "2027-03-28 03:10:00"},
        {"second pass of the repeated hour: the first pass went further", At(2027, 10, 31, 1, 10),
         "2027-10-31 02:59:59"},
        {"after the repeated hour", At(2027, 10, 31, 2, 30), "2027-10-31 03:30:00"},
    };
    for (const Case& c : latest)
        EXPECT_EQ(Text(LatestLocalBy(c.utc, BerlinOffsetAt)), c.latest) << c.what;
    EXPECT_LT(LatestLocalBy(At(2027, 10, 31, 1, 10), BerlinOffsetAt), At(2027, 10, 31, 3))
        << "03:00 itself is not reached before the second pass ends";

    struct Back {
        const char* what;
        TDateTime local;
        const char* utc;
    } first[] = {
        {"summer", At(2027, 6, 1, 12), "2027-06-01 10:00:00"},
        {"before the skipped hour", At(2027, 3, 28, 1, 30), "2027-03-28 00:30:00"},
        {"in the skipped hour: at the change", At(2027, 3, 28, 2, 30), "2027-03-28 01:00:00"},
        {"after the skipped hour", At(2027, 3, 28, 3, 10), "2027-03-28 01:10:00"},
        {"in the repeated hour: its first pass", At(2027, 10, 31, 2, 30), "2027-10-31 00:30:00"},
        {"after the repeated hour", At(2027, 10, 31, 3, 30), "2027-10-31 02:30:00"},
    };
    for (const Back& c : first) {
        const TDateTime utc = FirstInstantReaching(c.local, BerlinOffsetAt);
        EXPECT_EQ(Text(utc), c.utc) << c.what;
        // Up to the rounding of the round trip, which the planning allows for.
        EXPECT_GE(LatestLocalBy(utc, BerlinOffsetAt) + kCheckedSlack, c.local)
            << c.what << ": the mark keeps what was checked";
    }
    // To the millisecond: the instant after the change is reached at once, and nothing later is claimed.
    EXPECT_NEAR(FirstInstantReaching(At(2027, 3, 28, 2, 30), BerlinOffsetAt), At(2027, 3, 28, 1), 2 * kSecond / 1000);
    EXPECT_NEAR(LatestLocalBy(FirstInstantReaching(At(2027, 10, 31, 2, 40), BerlinOffsetAt), BerlinOffsetAt),
                At(2027, 10, 31, 2, 40), kSecond / 1000);
}

// ---- start-up ----

class PlannedAtStart : public ::testing::Test {
  protected:
    void SetUp() override { Fill(); }
    void Fill() {
        List = {};
        List.Add(Named(OneTime(At(2027, 6, 1, 9)), u"once"));
        List.Add(Named(EveryUnit(At(2027, 1, 1, 7, 30), ruDay), u"daily"));
        List.Add(Named(OneTime(At(2027, 6, 2, 18)), u"tonight"));
    }
    std::vector<std::string> Start(std::optional<TDateTime> markUtc, bool showMissed) {
        return Describe(PlanAtStart(List, markUtc, StartedAt, showMissed, BerlinOffsetAt));
    }
    // What is left and when it is due next.
    std::vector<std::string> Planned() const {
        std::vector<std::string> out;
        for (const TReminder& r : List.Items())
            out.push_back(std::string(r.Note.begin(), r.Note.end()) + " " + Text(r.NextTime));
        return out;
    }

    TReminderList List;
    // Started on 2 June 2027 at 09:10 summer time; the last run ended on 1 June at 08:55.
    const TLocalReading StartedAt = BerlinAt(At(2027, 6, 2, 7, 10));
    const TDateTime Mark = At(2027, 6, 1, 6, 55);
    const std::vector<std::string> AsThePartPlans{"daily 2027-06-03 07:30:00", "tonight 2027-06-02 18:00:00"};
};

TEST_F(PlannedAtStart, WithAMarkWhatFellDueSinceIsShownOnceAndThenPlannedOn) {
    EXPECT_EQ(Start(Mark, true),
              (std::vector<std::string>{"once: 1, 2027-06-01 09:00:00", "daily: 1, 2027-06-02 07:30:00"}));
    EXPECT_EQ(Planned(), (std::vector<std::string>{"tonight 2027-06-02 18:00:00", "daily 2027-06-03 07:30:00"}));
    // The next start, with the mark the run kept: nothing.
    const std::optional<TDateTime> kept = CheckedMark(List, BerlinOffsetAt);
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(*kept, UtcOf(StartedAt), kSecond / 1000);
    EXPECT_TRUE(Start(*kept, true).empty());
}

TEST_F(PlannedAtStart, WithoutAMarkOrTheChoiceNothingIsShownAndTheListIsPlannedAsAlways) {
    struct Case {
        const char* what;
        std::optional<TDateTime> mark;
        bool showMissed;
    } cases[] = {
        {"a first start", std::nullopt, true},
        {"the choice is off", Mark, false},
        {"the clock was set back since the mark", UtcOf(StartedAt) + kHour, true},
    };
    for (const Case& c : cases) {
        Fill();
        EXPECT_TRUE(Start(c.mark, c.showMissed).empty()) << c.what;
        std::vector<std::string> planned = Planned();
        std::sort(planned.begin(), planned.end());
        EXPECT_EQ(planned, AsThePartPlans) << c.what;
    }
}

// Closed in the first pass of the hour that repeats at the end of daylight saving (02:40 summer time) and started
// in the second (02:10 winter time): only what came due between is missed, and nothing of the first pass comes
// again in the second.
TEST(PlannedAtStartAcrossDaylightSaving, TheRepeatedHour) {
    TReminderList list;
    list.Add(Named(EveryUnit(At(2027, 10, 1, 2, 30), ruDay), u"02:30"));
    list.Add(Named(EveryUnit(At(2027, 10, 1, 2, 50), ruDay), u"02:50"));
    list.Add(Named(OneTime(At(2027, 10, 31, 2, 45)), u"once 02:45"));
    const TDateTime mark = FirstInstantReaching(At(2027, 10, 31, 2, 40), BerlinOffsetAt);
    EXPECT_EQ(Text(mark), "2027-10-31 00:40:00");
    const std::vector<TMissedReminder> missed =
        PlanAtStart(list, mark, BerlinAt(At(2027, 10, 31, 1, 10)), true, BerlinOffsetAt);
    EXPECT_EQ(Describe(missed),
              (std::vector<std::string>{"once 02:45: 1, 2027-10-31 02:45:00", "02:50: 1, 2027-10-31 02:50:00"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Text(list.GetItem(0).NextTime), "2027-11-01 02:30:00") << "shown in the first pass";
    EXPECT_EQ(Text(list.GetItem(1).NextTime), "2027-11-01 02:50:00") << "shown as missed";

    // Without the choice the first pass's 02:30 still does not come again.
    TReminderList quiet;
    quiet.Add(Named(EveryUnit(At(2027, 10, 1, 2, 30), ruDay), u"02:30"));
    EXPECT_TRUE(PlanAtStart(quiet, mark, BerlinAt(At(2027, 10, 31, 1, 10)), false, BerlinOffsetAt).empty());
    EXPECT_EQ(Text(quiet.GetItem(0).NextTime), "2027-11-01 02:30:00");
}

// Closed before the hour that the start of daylight saving skips, started after it: a reminder in that hour was
// missed (the running clock shows it at the change, so a mark after the change has it checked).
TEST(PlannedAtStartAcrossDaylightSaving, TheSkippedHour) {
    const auto start = [](TDateTime markUtc) {
        TReminderList list;
        list.Add(Named(OneTime(At(2027, 3, 28, 2, 30)), u"once"));
        list.Add(Named(EveryUnit(At(2027, 3, 1, 2, 30), ruDay), u"daily"));
        return Describe(PlanAtStart(list, markUtc, BerlinAt(At(2027, 3, 28, 1, 10)), true, BerlinOffsetAt));
    };
    EXPECT_EQ(start(At(2027, 3, 28, 0, 50)),  // 01:50 winter time
              (std::vector<std::string>{"once: 1, 2027-03-28 02:30:00", "daily: 1, 2027-03-28 02:30:00"}));
    EXPECT_TRUE(start(At(2027, 3, 28, 1, 5)).empty());  // 03:05 summer time
}

}  // namespace
}  // namespace tavorin
