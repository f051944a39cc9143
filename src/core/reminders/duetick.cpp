// The reminder part of the clock's once-a-second work.
#include "reminders/duetick.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tavorin {

namespace {

bool SameReminder(const TReminder& a, const TReminder& b) {
    return a.StartTime == b.StartTime && a.Note == b.Note && a.RepeatKind == b.RepeatKind &&
           a.UnitOrOrder == b.UnitOrOrder && a.Weekday == b.Weekday && a.MonthStep == b.MonthStep;
}

// The first entry in list order that is due at T and not one of those already shown in this pass (equal entries
// count one each).
std::optional<TReminder> NextDue(const TReminderList& list, TDateTime T, const std::vector<TReminder>& shown) {
    std::vector<bool> matched(shown.size(), false);
    for (const TReminder& item : list.Items()) {
        if (item.NextTime > T)
            continue;
        bool wasShown = false;
        for (std::size_t i = 0; i < shown.size() && !wasShown; ++i) {
            if (!matched[i] && SameReminder(shown[i], item))
                matched[i] = wasShown = true;
        }
        if (!wasShown)
            return item;
    }
    return std::nullopt;
}

// The list's PassFloor for one pass at T: the earliest due occurrence of a repeating reminder (T when none is
// due); the floor of an enclosing pass comes back at the end.
class TPassFloorScope {
  public:
    TPassFloorScope(TReminderList& list, TDateTime T) : list_(list), outer_(list.PassFloor()) {
        TDateTime floor = T;
        for (const TReminder& item : list.Items()) {
            if (Repeats(item) && item.NextTime <= T)
                floor = std::min(floor, item.NextTime);
        }
        list.SetPassFloor(outer_ ? std::min(*outer_, floor) : floor);
    }
    ~TPassFloorScope() { list_.SetPassFloor(outer_); }
    TPassFloorScope(const TPassFloorScope&) = delete;
    TPassFloorScope& operator=(const TPassFloorScope&) = delete;

  private:
    TReminderList& list_;
    std::optional<TDateTime> outer_;
};

}  // namespace

int RunDueReminders(TReminderList& list, TDateTime T, bool clockJumped, const TDueReminderHost& host) {
    if (clockJumped) {
        list.SetCheckedUntil(kNothingChecked);
        list.DropPastAndPlan(T);
    }
    if (list.Count() == 0 || list.GetItem(0).NextTime > T) {
        list.SetCheckedUntil(std::max(list.CheckedUntil(), T));
        return 0;
    }
    if (host.HoldBack && host.HoldBack()) {
        // Taken first: telling of one may handle sent messages, and the list may change meanwhile.
        std::vector<TReminder> due;
        for (const TReminder& item : list.Items()) {
            if (item.NextTime <= T)
                due.push_back(item);
        }
        for (const TReminder& item : due) {
            if (host.Held)
                host.Held(item);
        }
        return 0;
    }
    if (host.BeforeShowing)
        host.BeforeShowing();
    // Showing runs a message loop, which may change the list: each next one is looked up in the list as it is now,
    // and planning meanwhile keeps what is due at T due (PassFloor).
    std::vector<TReminder> shown;
    {
        const TPassFloorScope pass(list, T);
        while (const std::optional<TReminder> reminder = NextDue(list, T, shown)) {
            if (host.Show && !host.Show(*reminder))
                return static_cast<int>(shown.size());
            shown.push_back(*reminder);
        }
    }
    list.SetCheckedUntil(std::max(list.CheckedUntil(), T));
    list.DropShownAndPlan(T);
    return static_cast<int>(shown.size());
}

}  // namespace tavorin
