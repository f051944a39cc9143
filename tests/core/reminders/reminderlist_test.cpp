// Tests of the reminder list: the selection through changes, planning and sorting, dropping past reminders.
#include "reminders/reminderlist.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/random.h"
#include "reminder_test_util.h"

namespace tavorin {
namespace {

using testing::At;
using testing::EveryUnit;
using testing::OneTime;

// The number becomes a single digit, so i has to stay within 0 to 9.
std::u16string Note(int i) {
    return u"n" + std::u16string(1, static_cast<char16_t>(u'0' + i));
}

// A list of n one-time reminders noted n0, n1, ...
TReminderList ListOf(int n) {
    TReminderList list;
    // Each start is a day later than the one before, so the order of adding is also the order in
    // time, and the last entry added ends up selected.
    for (int i = 0; i < n; ++i)
        list.Add(OneTime(At(2030, 1, 1 + i), Note(i)));
    return list;
}

TEST(ReminderListSelection, FollowsItsEntryThroughAddDeleteAndExchange) {
    TReminderList list;
    EXPECT_EQ(list.SelectedIndex(), -1);
    // Assigning a whole list brings its selection along: index 4, the fifth and last entry added.
    list = ListOf(5);
    EXPECT_EQ(list.SelectedIndex(), 4) << "Add selects the new entry";

    // Each row starts with a fresh list of five, so the indices before and after can be read on
    // their own.
    struct {
        const char* what;
        int selectedBefore;
        int deleteIndex;
        int selectedAfter;
    } deletes[] = {
        {"deleting before the selection moves it down", 3, 1, 2},
        {"deleting after the selection keeps it", 1, 3, 1},
        {"deleting the selected entry selects its successor", 2, 2, 2},
        {"deleting the selected last entry selects the new last", 4, 4, 3},
        {"no selection stays none", -1, 0, -1},
    };
    for (const auto& c : deletes) {
        TReminderList l = ListOf(5);
        l.SetSelectedIndex(c.selectedBefore);
        // The note is remembered only when the selected entry survives the deletion. In the other
        // rows it stays empty and switches off the check below: with entry 2 selected and deleted,
        // index 2 holds a different entry afterwards.
        const std::u16string followed = c.selectedBefore >= 0 && c.selectedBefore != c.deleteIndex
                                            ? l.GetItem(c.selectedBefore).Note
                                            : std::u16string();
        l.Delete(c.deleteIndex);
        EXPECT_EQ(l.SelectedIndex(), c.selectedAfter) << c.what;
        EXPECT_EQ(l.Count(), 4);
        if (!followed.empty())
            EXPECT_EQ(l.GetItem(l.SelectedIndex()).Note, followed) << c.what;
    }

    TReminderList l = ListOf(4);
    l.SetSelectedIndex(1);
    // The selection has to move whichever argument names it. Here the selected entry is the first
    // argument; in the next exchange it sits at 3 and is the second.
    l.Exchange(1, 3);
    EXPECT_EQ(l.SelectedIndex(), 3);
    EXPECT_EQ(l.GetItem(3).Note, Note(1));
    l.Exchange(0, 3);
    EXPECT_EQ(l.SelectedIndex(), 0);
    l.Exchange(2, 3);
    EXPECT_EQ(l.SelectedIndex(), 0) << "an exchange of other entries leaves it";

    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.SelectedIndex(), -1);
}

TEST(ReminderListSelection, DeletingTheOnlyEntryLeavesNone) {
    TReminderList list = ListOf(1);
    // The deleted entry has neither a successor nor a new last entry to pass the selection to, so
    // it must become -1 and not stay at 0.
    list.Delete(0);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST(ReminderList, ItemsAreCopies) {
    TReminder r = OneTime(At(2030, 1, 1), u"first");
    TReminderList list;
    list.Add(r);
    // A later change to the caller's record may not reach the list; only SetItem brings it in. In
    // the same way, a changed copy of an item leaves the list as it was.
    r.Note = u"changed";
    EXPECT_EQ(list.GetItem(0).Note, u"first");
    list.SetItem(0, r);
    TReminder copy = list.GetItem(0);
    copy.Note = u"again";
    EXPECT_EQ(list.GetItem(0).Note, u"changed");
}

// Valid indices run from 0 to Count() - 1. With two entries, -1 and 2 are the nearest values
// outside, and a refused call leaves the number of entries unchanged.
TEST(ReminderList, IndicesOutsideTheListAreErrors) {
    TReminderList list = ListOf(2);
    EXPECT_THROW(list.GetItem(2), EError);
    EXPECT_THROW(list.Delete(-1), EError);
    EXPECT_THROW(list.Exchange(0, 2), EError);
    EXPECT_THROW(list.SetItem(5, TReminder{}), EError);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ReminderListPlanning, SortsByNextTimeAndTheSelectionFollowsItsEntry) {
    RandSeed(7);
    for (int round = 0; round < 50; ++round) {
        TReminderList list;
        const int n = 1 + Random(40);
        for (int i = 0; i < n; ++i) {
            // Few distinct times, so equal keys are common.
            TReminder r = OneTime(At(2030, 1, 1 + Random(6)));
            // One character from A upwards names each entry. Up to 40 entries run past Z but stay
            // distinct, so a note identifies its entry even when the times are equal.
            r.Note = std::u16string(1, static_cast<char16_t>(u'A' + i));
            list.Add(r);
        }
        const int selected = Random(n);
        list.SetSelectedIndex(selected);
        const std::u16string selectedNote = list.GetItem(selected).Note;
        std::vector<std::u16string> notesBefore;
        for (const TReminder& r : list.Items())
            notesBefore.push_back(r.Note);

        // T is before all the starts, so each next time is the reminder's own start and the sort
        // works on at most six distinct values.
        list.PlanAll(At(2029, 1, 1));
        ASSERT_EQ(list.Count(), n);
        for (int i = 1; i < n; ++i)
            ASSERT_LE(list.GetItem(i - 1).NextTime, list.GetItem(i).NextTime);
        std::vector<std::u16string> notesAfter;
        for (const TReminder& r : list.Items())
            notesAfter.push_back(r.Note);
        // Both sides are sorted before comparing because the order among equal times is left open;
        // what counts is that no entry is lost or doubled.
        std::sort(notesBefore.begin(), notesBefore.end());
        std::sort(notesAfter.begin(), notesAfter.end());
        EXPECT_EQ(notesAfter, notesBefore) << "a permutation of the entries";
        // The index may have changed, so the selection is checked by the note of the entry it
        // points to.
        EXPECT_EQ(list.GetItem(list.SelectedIndex()).Note, selectedNote);
    }
}

TEST(ReminderListPlanning, PlanAllKeepsPastOneTimeRemindersDueAtTheirStart) {
    TReminderList list;
    list.Add(OneTime(At(2024, 5, 1, 12)));
    list.Add(EveryUnit(At(2024, 1, 1, 8), ruDay));
    // Planning alone removes nothing: the one-time reminder keeps its past start and sorts to the
    // front. The daily one has passed 8:00 on 2 May and moves to 3 May.
    list.PlanAll(At(2024, 5, 2, 9));
    EXPECT_EQ(list.GetItem(0).NextTime, At(2024, 5, 1, 12));
    EXPECT_EQ(list.GetItem(1).NextTime, At(2024, 5, 3, 8));
}

TEST(ReminderListPlanning, DropPastAndPlanDropsOnlyPastOneTimeReminders) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list;
    list.Add(OneTime(At(2024, 6, 1), u"future one-time"));
    // Together with the next entry this marks the limit: a start one second before T is dropped, a
    // start equal to T stays and is still due.
    list.Add(OneTime(T - 1.0 / 86400, u"a second ago"));
    list.Add(OneTime(T, u"exactly now"));
    list.Add(EveryUnit(At(2024, 1, 1, 8), ruWeek));
    TReminder damaged = EveryUnit(At(2024, 1, 1, 8), ruDay);
    // An unknown kind counts as not repeating, so this entry is dropped for its past start
    // although its unit says daily.
    damaged.RepeatKind = 7;
    damaged.Note = u"damaged kind";
    list.Add(damaged);
    // Index 3 is the weekly entry. Dropping and sorting bring it to index 1, and the selection has
    // to go with it.
    list.SetSelectedIndex(3);

    list.DropPastAndPlan(T);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0).Note, u"exactly now");
    EXPECT_EQ(list.GetItem(0).NextTime, T);
    EXPECT_EQ(list.GetItem(1).NextTime, At(2024, 5, 6, 8)) << "the weekly one, next Monday";
    EXPECT_EQ(list.GetItem(2).Note, u"future one-time");
    EXPECT_EQ(list.GetItem(list.SelectedIndex()).RepeatKind, rkEveryUnit);
}

TEST(ReminderListPlanning, RemindersDueAtTheSameSecondAreAllReturned) {
    const TDateTime T = At(2024, 5, 2, 9);
    TReminderList list;
    list.Add(OneTime(T + 1.0 / 86400, u"next second"));
    list.Add(OneTime(T, u"a"));
    list.Add(EveryUnit(At(2024, 5, 1, 9), ruDay));
    list.Add(OneTime(T, u"b"));
    list.PlanAll(T);

    const auto due = list.DueItems(T);
    ASSERT_EQ(due.size(), 3u);
    // Planning sorts by next time, so the due reminders stand at the front of the list and the
    // i-th due item is the i-th entry. The one a second later is not among them.
    for (std::size_t i = 0; i < due.size(); ++i) {
        EXPECT_EQ(due[i].NextTime, T);
        EXPECT_EQ(due[i].Note, list.GetItem(static_cast<int>(i)).Note) << "in list order";
    }
    // One second on, the two one-time reminders at T are past and go, the one due exactly now
    // stays, and the daily one moves to the next day.
    list.DropPastAndPlan(T + 1.0 / 86400);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0).Note, u"next second");
    EXPECT_EQ(list.GetItem(1).NextTime, At(2024, 5, 3, 9));
}

}  // namespace
}  // namespace tavorin
