// The reminder list: owned copies of reminders, kept sorted by their next occurrence after planning.
#include "reminders/reminderlist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "base/errors.h"
#include "base/random.h"
#include "reminders/recurrence.h"

namespace tavorin {

// Holds the reminders in one vector beside a selected index and orders them by NextTime. PlanAll
// fills NextTime through NextOccurrence and then sorts, and the two dropping methods delete
// entries first and end in PlanAll. Add and SetItem do not plan, so order and due times are
// current only after the next planning. Delete and Exchange carry the selection along, so sorting
// and clearing go through them.
int TReminderList::Add(const TReminder& reminder) {
    FItems.push_back(reminder);
    FSelectedIndex = Count() - 1;
    return FSelectedIndex;
}

void TReminderList::Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    // The erase has already happened, so Count() below is the new size: deleting the selected last
    // of three entries moves the selection from 2 to 1, and deleting a sole entry leaves -1.
    if (index < FSelectedIndex)
        --FSelectedIndex;
    if (FSelectedIndex >= Count())
        FSelectedIndex = Count() - 1;
}

void TReminderList::Clear() {
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TReminderList::Exchange(int i, int j) {
    CheckIndex(i);
    CheckIndex(j);
    std::swap(FItems[i], FItems[j]);
    if (FSelectedIndex == i)
        FSelectedIndex = j;
    else if (FSelectedIndex == j)
        FSelectedIndex = i;
}

TReminder TReminderList::GetItem(int index) const {
    CheckIndex(index);
    return FItems[index];
}

void TReminderList::SetItem(int index, const TReminder& reminder) {
    CheckIndex(index);
    FItems[index] = reminder;
}

void TReminderList::PlanAll(TDateTime T) {
    const TDateTime from = FPassFloor ? std::min(T, *FPassFloor) : T;
    // With the mark at 10:00 and T also 10:00, planning starts half a millisecond later, so a
    // daily 10:00 reminder moves on to tomorrow.
    const TDateTime afterChecked = FCheckedUntil + kCheckedSlack >= from ? FCheckedUntil + kCheckedSlack : from;
    for (TReminder& item : FItems)
        item.NextTime = NextOccurrence(item, Repeats(item) ? afterChecked : T);
    if (Count() > 1)
        QuickSort(0, Count() - 1);
}

void TReminderList::DropPastAndPlan(TDateTime T) {
    // Runs backwards because Delete shifts the later entries down; a forward loop would skip the
    // one after each deletion.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!Repeats(FItems[i]) && FItems[i].StartTime < T)
            Delete(i);
    }
    PlanAll(T);
}

void TReminderList::DropShownAndPlan(TDateTime T) {
    // The drop test is a strict "before", so the smallest possible step past T is enough to catch
    // a start exactly at T.
    DropPastAndPlan(std::nextafter(T, std::numeric_limits<double>::infinity()));
}

std::vector<TReminder> TReminderList::DueItems(TDateTime T) const {
    std::vector<TReminder> due;
    // Scans the whole list instead of stopping at the first later entry, so it does not depend on
    // the order. An entry not planned since it was added is judged by the NextTime it came with.
    for (const TReminder& item : FItems) {
        if (item.NextTime <= T)
            due.push_back(item);
    }
    return due;
}

void TReminderList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EError("List index out of bounds (" + std::to_string(index) + ")");
}

// Random pivot, two-index partition; every swap goes through Exchange so that the selection follows its entry.
// The smaller part is sorted by recursion and the larger one by the loop, which bounds the depth.
void TReminderList::QuickSort(int left, int right) {
    while (left < right) {
        // Copied by value, since Exchange may move the pivot's entry during the partition.
        const TDateTime pivot = FItems[left + Random(right - left + 1)].NextTime;
        int i = left, j = right;
        do {
            while (FItems[i].NextTime < pivot)
                ++i;
            while (FItems[j].NextTime > pivot)
                --j;
            if (i <= j) {
                if (i != j)
                    Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - left < right - i) {
            QuickSort(left, j);
            left = i;
        } else {
            QuickSort(i, right);
            right = j;
        }
    }
}

}  // namespace tavorin
