// The reminder part of the clock's once-a-second work.
#include "reminders/duetick.h"

namespace tavorin {

int RunDueReminders(TReminderList& list, TDateTime T, bool clockJumped, const TDueReminderHost& host) {
    if (clockJumped)
        list.DropPastAndPlan(T);
    if (list.Count() == 0 || list.GetItem(0).NextTime > T)
        return 0;
    if (host.BeforeShowing)
        host.BeforeShowing();
    int shown = 0;
    // Showing may run a message loop, so the list is read afresh for every entry.
    for (int i = 0; i < list.Count(); ++i) {
        const TReminder reminder = list.GetItem(i);
        if (reminder.NextTime <= T) {
            ++shown;
            if (host.Show)
                host.Show(reminder);
        }
    }
    list.DropShownAndPlan(T);
    return shown;
}

}  // namespace tavorin
