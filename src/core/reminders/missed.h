// Reminders that fell due while the program was not running or the computer slept: collected between how far the
// list had been checked and now, shown once, and the list planned on. The mark of how far the list was checked is
// kept as an instant of UTC; these are also the conversions between such instants and local time.
#pragma once

#include <optional>
#include <vector>

#include "base/datetime.h"
#include "reminders/record.h"
#include "reminders/reminderlist.h"

namespace tavorin {

struct TMissedReminder {
    TReminder Reminder;  // the entry as it was in the list
    int Count = 0;       // its occurrences that were missed
    TDateTime Last = 0;  // the latest of them, local time
};

// Occurrences further back than this before `upTo` are not counted (a mark of decades ago would otherwise keep a
// daily reminder counting for seconds).
constexpr double kMissedSpanDays = 3660;

// Every occurrence later than `after` and not later than `upTo` (local times), one entry per reminder with the
// number of its occurrences there and the last one, ordered by that last occurrence (list order for equal ones).
std::vector<TMissedReminder> CollectMissed(const TReminderList& list, TDateTime after, TDateTime upTo);

// When the list has been checked up to some time (CheckedUntil): the occurrences after it and up to `upTo` are
// collected, the one-time reminders among them leave the list (they are shown now), and the list counts as checked
// up to `upTo`, so planning moves the repeating ones past them. With nothing checked yet (a first start) nothing
// is collected and the list is left as it is.
std::vector<TMissedReminder> TakeMissed(TReminderList& list, TDateTime upTo);

// The latest local time that the clock has reached by the UTC instant: the local time then or, in the hour after
// daylight saving ended, the end of the hour that repeats (its first pass has been reached already).
TDateTime LatestLocalBy(TDateTime utc, const TZoneOffsetAt& offsetAt);

// The first UTC instant at which the local time reaches `local`: of the two passes of the hour that repeats the
// first, and for a time that the start of daylight saving skips, the change itself. LatestLocalBy of the result
// is `local` again (up to the change for a skipped time).
TDateTime FirstInstantReaching(TDateTime local, const TZoneOffsetAt& offsetAt);

// The instant of UTC of a reading of the local clock.
TDateTime UtcOf(const TLocalReading& reading);

// The reminders just read at start-up. `markUtc` is how far the last run checked them (nothing at a first start).
// A mark later than now (the clock was set back since) counts as none. The list counts as checked up to the
// mark's local time; with `showMissed` what fell due between the mark and now is taken out to be shown
// (TakeMissed). Then the list drops its past one-time reminders and plans the rest from now (DropPastAndPlan).
std::vector<TMissedReminder> PlanAtStart(TReminderList& list,
                                         std::optional<TDateTime> markUtc,
                                         const TLocalReading& now,
                                         bool showMissed,
                                         const TZoneOffsetAt& offsetAt);

// After a resume: with `showMissed` what fell due since the list was last checked is taken out to be shown; then
// the list is planned from now (PlanAll), which keeps a one-time reminder that has passed due at once.
std::vector<TMissedReminder> PlanAfterResume(TReminderList& list,
                                             const TLocalReading& now,
                                             bool showMissed,
                                             const TZoneOffsetAt& offsetAt);

// The mark to keep: the first instant of UTC at which the local time reached the list's CheckedUntil; nothing
// while nothing has been checked.
std::optional<TDateTime> CheckedMark(const TReminderList& list, const TZoneOffsetAt& offsetAt);

}  // namespace tavorin
