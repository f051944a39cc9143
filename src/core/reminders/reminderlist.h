// The reminder list: owned copies of reminders, kept sorted by their next occurrence after planning.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin {

// No occurrence has been checked yet: planning starts from the time it is given.
constexpr TDateTime kNothingChecked = -std::numeric_limits<double>::infinity();
// Clock readings and occurrences are whole milliseconds: a time within half of one after the checked time is that
// time (the mark kept in UTC comes back from its round trip a few microseconds off).
constexpr double kCheckedSlack = 0.5 / 86400000;

class TReminderList {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    std::span<const TReminder> Items() const { return FItems; }

    // Appends a copy; the new entry becomes the selected one. Returns its index.
    int Add(const TReminder& reminder);
    // Removes one entry; the selection stays on the same entry, or on the one that took its place.
    void Delete(int index);
    // Deletes every entry, last first; the selection ends at -1.
    void Clear();
    // Swaps two entries; the selection follows the entry it was on.
    void Exchange(int i, int j);

    TReminder GetItem(int index) const;
    void SetItem(int index, const TReminder& reminder);

    // The entry to select in the options dialog's list, -1 for none.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int index) { FSelectedIndex = index; }

    // How far the list has been checked, as a local time: every occurrence up to it (inclusive) was shown, or
    // passed over by a rule, while the entries were in the list. Planning never brings such an occurrence of a
    // repeating reminder back, also when T lies before it (the hour that repeats at the end of daylight saving).
    // kNothingChecked (the start) leaves planning to T alone. A one-time reminder is not affected: it leaves the
    // list once shown, so one still in it is due at its start.
    TDateTime CheckedUntil() const { return FCheckedUntil; }
    void SetCheckedUntil(TDateTime local) { FCheckedUntil = local; }

    // While the reminders due at some time are being shown (RunDueReminders), their showing handles messages and
    // the list may be planned again from a later time (the options dialog closing): planning then starts a
    // repeating reminder no later than the pass's earliest due occurrence, so one not shown yet stays due.
    std::optional<TDateTime> PassFloor() const { return FPassFloor; }
    void SetPassFloor(std::optional<TDateTime> floor) { FPassFloor = floor; }

    // Computes every entry's NextTime from T (a repeating one from after CheckedUntil when that is not before T,
    // give or take kCheckedSlack, and from no later than the PassFloor while there is one),
    // then sorts by NextTime, earliest first (equal times in any order).
    void PlanAll(TDateTime T);
    // Deletes the entries that do not repeat and started before T, then plans the rest from T.
    void DropPastAndPlan(TDateTime T);
    // After the reminders due at T were shown: DropPastAndPlan from just after T, so that an occurrence exactly
    // at T (the clock can read the very millisecond of a reminder) is dropped or moved on, never shown again.
    void DropShownAndPlan(TDateTime T);
    // Copies of the entries whose NextTime is not later than T, in list order.
    std::vector<TReminder> DueItems(TDateTime T) const;

  private:
    void CheckIndex(int index) const;
    void QuickSort(int left, int right);

    std::vector<TReminder> FItems;
    int FSelectedIndex = -1;
    TDateTime FCheckedUntil = kNothingChecked;
    std::optional<TDateTime> FPassFloor;
};

}  // namespace tavorin
