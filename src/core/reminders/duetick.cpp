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
    // Showing runs a message loop, which may change the list (the options dialog): the due ones are taken first.
    for (const TReminder& reminder : list.DueItems(T)) {
        if (host.Show && !host.Show(reminder))
            return shown;
        ++shown;
    }
    list.DropShownAndPlan(T);
    return shown;
}

}  // namespace tavorin
