// The reminder part of the clock's once-a-second work: re-planning after a move of the clock, showing what is
// due, planning on.
#pragma once

#include <functional>

#include "base/datetime.h"
#include "reminders/record.h"
#include "reminders/reminderlist.h"

namespace tavorin {

struct TDueReminderHost {
    std::function<void()> BeforeShowing;         // once, before the first due reminder; may be empty
    // Each due reminder, in list order. False: the program is ending, so this one and the rest stay due (the
    // settings saved at the end keep them for the next start) and nothing is planned.
    std::function<bool(const TReminder&)> Show;
    // While it answers true (a full-screen program is in front), due reminders are held back: each one due is
    // given to Held (at every pass, in list order), nothing is shown, planned or counted as checked, so they stay
    // due, in the list and in the settings, until the hold ends. Asked only when something is due; may be empty.
    std::function<bool()> HoldBack;
    std::function<void(const TReminder&)> Held;
};

// At the clock's time T. After a move of the system clock (clockJumped, from ClockJumped) the list is planned
// from T, so what the move skipped is not shown, and what was checked before the move no longer counts. Then
// every reminder whose next time is not later than T is shown and the list drops or moves them on from just after
// T: an occurrence at T is never shown twice. Showing handles messages, and the user may change the list meanwhile
// (the options dialog): each next reminder is taken from the list as it is then, so a deleted one is not shown and
// one that became due is shown in the same pass. When every due reminder was shown the list counts as checked up
// to T (CheckedUntil). Returns the number shown (0 while held back).
int RunDueReminders(TReminderList& list, TDateTime T, bool clockJumped, const TDueReminderHost& host);

}  // namespace tavorin
