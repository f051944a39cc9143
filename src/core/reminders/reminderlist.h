// The reminder list: owned copies of reminders, kept sorted by their next occurrence after planning.
#pragma once

#include <span>
#include <vector>

#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin {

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

    // Computes every entry's NextTime from T, then sorts by NextTime, earliest first (equal times in any order).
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
};

}  // namespace tavorin
