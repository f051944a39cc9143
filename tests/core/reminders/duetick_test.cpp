// The clock's once-a-second reminder work driven second by second by a steady UTC clock in the zone of
// Europe/Berlin: reminders in the hour that daylight saving skips are shown at the change, nothing shown in the
// hour that repeats is shown again, a move of the clock by the user still re-plans, and a tick at a reminder's
// very millisecond shows it once.
#include "reminders/duetick.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "berlin_clock.h"
#include "reminder_test_util.h"
#include "reminders/missed.h"
#include "reminders/snooze.h"

namespace tavorin {
namespace {

using testing::At;
using testing::EveryUnit;
using testing::OneTime;
using testing::Text;

constexpr double kSecond = 1.0 / 86400;

TReminder Daily(TDateTime start) {
    TReminder r = EveryUnit(start, ruDay);
    r.Note = u"daily";
    return r;
}

class DueRemindersAcrossZoneChanges : public testing::BerlinClockTest {
  protected:
    // The program's start at the given UTC time: the list planned as the settings load plans it.
    void Start(TDateTime utc) {
        Utc = utc;
        List.DropPastAndPlan(Now());
        ResetClockJumpReference();
    }

    // Runs the given number of one-second ticks; each shown reminder is noted as "note at local time".
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            Advance(1000);
            const TDateTime t = Now();
            RunDueReminders(List, t, ClockJumped(),
                            {nullptr, [&](const TReminder& r) {
                                 Shown.push_back(std::string(r.Note.begin(), r.Note.end()) + " at " + Text(t));
                                 return true;
                             }});
        }
    }

    TReminderList List;
    std::vector<std::string> Shown;
};

TEST_F(DueRemindersAcrossZoneChanges, RemindersInTheSkippedHourAreShownOnceAtTheChange) {
    List.Add(OneTime(At(2027, 3, 28, 2, 30), u"once"));
    List.Add(Daily(At(2027, 3, 1, 2, 30)));
    List.Add(OneTime(At(2027, 3, 28, 3, 0, 5), u"after"));
    Start(At(2027, 3, 28, 0, 59, 50));  // 01:59:50 local
    Run(30);
    std::sort(Shown.begin(), Shown.end());  // reminders due together come in any order
    EXPECT_EQ(Shown, (std::vector<std::string>{"after at 2027-03-28 03:00:05", "daily at 2027-03-28 03:00:00",
                                               "once at 2027-03-28 03:00:00"}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(Text(List.GetItem(0).NextTime), "2027-03-29 02:30:00") << "the daily one moved on to tomorrow";
}

TEST_F(DueRemindersAcrossZoneChanges, NothingShownInTheRepeatedHourIsShownAgain) {
    List.Add(Daily(At(2027, 10, 1, 2, 30)));
    List.Add(OneTime(At(2027, 10, 31, 2, 45), u"once"));
    Start(At(2027, 10, 31, 0, 29, 50));  // 02:29:50 summer time
    Run(2 * 3600);                       // to 03:29:50 winter time, through 02:00..03:00 twice
    EXPECT_EQ(Shown, (std::vector<std::string>{"daily at 2027-10-31 02:30:00", "once at 2027-10-31 02:45:00"}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(Text(List.GetItem(0).NextTime), "2027-11-01 02:30:00");
}

// A daily 02:30 shown in the first pass of the hour that repeats; at 02:10 of the second pass the list is planned
// again from now by each path that does so: it does not come back at 02:30 of the second pass.
TEST_F(DueRemindersAcrossZoneChanges, ReplannedInTheSecondPassNothingOfTheFirstComesAgain) {
    struct Path {
        const char* what;
        std::function<void(TReminderList&)> replan;
    };
    const Path paths[] = {
        {"the options dialog closed", [](TReminderList& list) { list.PlanAll(Now()); }},
        {"a snooze", [](TReminderList& list) {
             const std::u16string note = u"snoozed";
             AddSnoozedReminders(list, {&note, 1}, Now() + 60 * kSecond, Now());
         }},
        {"a resume", [](TReminderList& list) {
             EXPECT_TRUE(PlanAfterResume(list, ReadLocalClock(), true, testing::BerlinOffsetAt).empty());
         }},
        {"a restart (display change)", [](TReminderList& list) {
             const std::optional<TDateTime> mark = CheckedMark(list, testing::BerlinOffsetAt);
             ASSERT_TRUE(mark.has_value());
             TReminderList restarted;
             for (const TReminder& r : list.Items())
                 restarted.Add(r);
             EXPECT_TRUE(PlanAtStart(restarted, mark, ReadLocalClock(), true, testing::BerlinOffsetAt).empty());
             list = restarted;
             ResetClockJumpReference();
         }},
        {"a restart without showing missed reminders", [](TReminderList& list) {
             TReminderList restarted;
             for (const TReminder& r : list.Items())
                 restarted.Add(r);
             PlanAtStart(restarted, CheckedMark(list, testing::BerlinOffsetAt), ReadLocalClock(), false,
                         testing::BerlinOffsetAt);
             list = restarted;
             ResetClockJumpReference();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        List = {};
        Shown.clear();
        List.Add(Daily(At(2027, 10, 1, 2, 30)));
        Start(At(2027, 10, 31, 0, 29, 50));  // 02:29:50 summer time
        Run(20);
        ASSERT_EQ(Shown, std::vector<std::string>{"daily at 2027-10-31 02:30:00"});
        Run(2390);  // 02:10 winter time
        ASSERT_EQ(Text(Now()), "2027-10-31 02:10:00");
        path.replan(List);
        Run(30 * 60);  // to 02:40 winter time
        EXPECT_EQ(std::count(Shown.begin(), Shown.end(), "daily at 2027-10-31 02:30:00"), 1);
        EXPECT_EQ(Text(List.GetItem(List.Count() - 1).NextTime), "2027-11-01 02:30:00");
    }
}

TEST_F(DueRemindersAcrossZoneChanges, ClockMovedOnByTheUserDropsWhatItSkipped) {
    List.Add(OneTime(At(2027, 6, 1, 12, 30), u"skipped"));
    List.Add(Daily(At(2027, 5, 1, 12, 40)));
    Start(At(2027, 6, 1, 10));  // 12:00 local
    Run(5);
    UserSeconds = 3600;  // set on to 13:00
    Run(5);
    EXPECT_TRUE(Shown.empty()) << Shown.front();
    ASSERT_EQ(List.Count(), 1) << "the one-time reminder the move skipped is dropped unseen";
    EXPECT_EQ(Text(List.GetItem(0).NextTime), "2027-06-02 12:40:00");
}

// Set back by the user after the daily reminder was shown: the list is planned from the new time, as a move of the
// clock always plans it, so the reminder comes again when the clock reaches it again (the checked time before the
// move no longer counts).
TEST_F(DueRemindersAcrossZoneChanges, ClockMovedBackByTheUserPlansFromTheNewTime) {
    List.Add(Daily(At(2027, 5, 1, 12, 0, 3)));
    Start(At(2027, 6, 1, 10));  // 12:00 local
    Run(5);
    ASSERT_EQ(Shown, (std::vector<std::string>{"daily at 2027-06-01 12:00:03"}));
    UserSeconds = -30;  // set back half a minute
    Run(40);
    EXPECT_EQ(Shown, (std::vector<std::string>{"daily at 2027-06-01 12:00:03", "daily at 2027-06-01 12:00:03"}));
}

// A one-time and a daily reminder, both next due at T.
TReminderList OnceAndDailyDueAt(TDateTime T) {
    TReminderList list;
    list.Add(OneTime(T, u"once"));
    list.Add(Daily(T - 1));
    list.PlanAll(T - kSecond);
    return list;
}

TEST(DueReminders, ATickAtTheReminderMillisecondShowsItOnce) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list = OnceAndDailyDueAt(T);
    int before = 0;
    std::vector<std::u16string> shown;
    const TDueReminderHost host{[&] { ++before; }, [&](const TReminder& r) { shown.push_back(r.Note); return true; }};
    EXPECT_EQ(RunDueReminders(list, T, false, host), 2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(RunDueReminders(list, T + 0.3 * kSecond, false, host), 0) << "the timer fired early";
    EXPECT_EQ(RunDueReminders(list, T + kSecond, false, host), 0);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(before, 1) << "nothing due, nothing ended";
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).NextTime, At(2024, 5, 3, 9));
}

// Showing handles messages, and the options dialog may run in the middle (opened from the tray while the reminder
// window loads its music): a reminder deleted there is not shown, one set to a past time there is shown in the
// same pass, one shown before the dialog re-planned the list is not shown again, and a repeating one due at T and
// not shown yet stays due although the dialog plans from a later time.
TEST(DueReminders, TheListChangedWhileOneIsShownIsFollowed) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list;
    list.Add(OneTime(T - 2 * kSecond, u"first"));
    list.Add(OneTime(T, u"deleted meanwhile"));
    list.Add(OneTime(T + 1, u"set to the past meanwhile"));
    list.Add(OneTime(T, u"twin"));
    list.Add(OneTime(T, u"twin"));
    list.Add(Daily(T - 1));
    list.PlanAll(T - 5 * kSecond);
    std::vector<std::u16string> shown;
    const auto index = [&list](std::u16string_view note) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetItem(i).Note == note)
                return i;
        return -1;
    };
    const TDueReminderHost host{nullptr, [&](const TReminder& r) {
                                    shown.push_back(r.Note);
                                    if (shown.size() == 1) {  // the dialog, inside the first window's music walk
                                        list.Delete(index(u"deleted meanwhile"));
                                        TReminder moved = list.GetItem(index(u"set to the past meanwhile"));
                                        moved.StartTime = T - 1.0 / 24;
                                        list.SetItem(index(u"set to the past meanwhile"), moved);
                                        // as the main window does when the dialog closes, seconds later
                                        list.PlanAll(T + 20 * kSecond);
                                    }
                                    return true;
                                }};
    EXPECT_EQ(RunDueReminders(list, T, false, host), 5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), u"first");
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"daily", u"first", u"set to the past meanwhile", u"twin", u"twin"}));
    ASSERT_EQ(list.Count(), 1) << "everything shown has left the list or moved on";
    EXPECT_EQ(list.GetItem(0).NextTime, At(2024, 5, 3, 9));
}

TEST(DueReminders, AnEndingProgramKeepsTheRestDue) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list = OnceAndDailyDueAt(T);
    int shows = 0;
    const TDueReminderHost host{nullptr, [&](const TReminder&) { return ++shows < 2; }};
    list.SetCheckedUntil(T - kSecond);
    EXPECT_EQ(RunDueReminders(list, T, false, host), 1);
    EXPECT_EQ(list.CheckedUntil(), T - kSecond) << "the next start would not count the rest as missed";
    ASSERT_EQ(list.Count(), 2) << "nothing dropped or planned while the program ends";
    EXPECT_EQ(list.GetItem(0).NextTime, T);
    EXPECT_EQ(list.GetItem(1).NextTime, T);
}

// Held back while a full-screen program is in front: each second tells of every due reminder (one that falls due
// meanwhile joins them), nothing is shown, dropped, planned or counted as checked, so an exit meanwhile keeps them
// for the next start; once the hold ends they are all shown in one pass, and the daily one moves on.
TEST(DueReminders, HeldBackTheyStayDueUntilTheHoldEnds) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list = OnceAndDailyDueAt(T);
    list.Add(OneTime(T + 2 * kSecond, u"later"));
    list.PlanAll(T - kSecond);
    list.SetCheckedUntil(T - kSecond);
    bool hold = true;
    int before = 0;
    std::vector<std::u16string> held, shown;
    const TDueReminderHost host{[&] { ++before; },
                                [&](const TReminder& r) {
                                    shown.push_back(r.Note);
                                    return true;
                                },
                                [&] { return hold; },
                                [&](const TReminder& r) { held.push_back(r.Note); }};
    EXPECT_EQ(RunDueReminders(list, T, false, host), 0);
    EXPECT_EQ(RunDueReminders(list, T + 2 * kSecond, false, host), 0);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<std::u16string>{u"daily", u"daily", u"later", u"once", u"once"}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(before, 0) << "a running screen saver ended for reminders held back";
    EXPECT_EQ(list.CheckedUntil(), T - kSecond);
    ASSERT_EQ(list.Count(), 3) << "a held reminder left the list";
    for (const TReminder& r : list.Items())
        EXPECT_LE(r.NextTime, T + 2 * kSecond) << std::string(r.Note.begin(), r.Note.end()) << " was planned on";

    hold = false;
    held.clear();
    EXPECT_EQ(RunDueReminders(list, T + 3 * kSecond, false, host), 3);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(before, 1);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"daily", u"later", u"once"}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).NextTime, At(2024, 5, 3, 9));
    EXPECT_EQ(list.CheckedUntil(), T + 3 * kSecond);
}

// Nothing due: the hold is not even asked, and the list counts as checked as always.
TEST(DueReminders, NothingDueIsCheckedWhateverTheHold) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list = OnceAndDailyDueAt(T);
    int asked = 0;
    const TDueReminderHost host{nullptr, nullptr, [&] { ++asked; return true; }, nullptr};
    EXPECT_EQ(RunDueReminders(list, T - 0.5 * kSecond, false, host), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(list.CheckedUntil(), T - 0.5 * kSecond);
}

}  // namespace
}  // namespace tavorin
