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
    if (host.BeforeShowing)
        host.BeforeShowing();
    // Showing runs a message loop, which may change the list: each next one is looked up in the list as it is now.
    std::vector<TReminder> shown;
    while (const std::optional<TReminder> reminder = NextDue(list, T, shown)) {
        if (host.Show && !host.Show(*reminder))
            return static_cast<int>(shown.size());
        shown.push_back(*reminder);
    }
    list.SetCheckedUntil(std::max(list.CheckedUntil(), T));
    list.DropShownAndPlan(T);
    return static_cast<int>(shown.size());
}

}  // namespace tavorin
