// Waking the computer for a reminder: the instant, in UTC, of the next reminder of a planned list.
#pragma once

#include <cstdint>
#include <optional>

#include "base/datetime.h"
#include "reminders/reminderlist.h"

namespace tavorin {

// The first instant of UTC at which a reminder of the planned list falls due later than `now` (local): the earliest
// NextTime after now, reached as FirstInstantReaching finds it (the first pass of the hour that repeats, the change
// itself for a time that the start of daylight saving skips). Nothing when no reminder lies ahead; those already
// due are shown by the next tick and need no wake.
std::optional<TDateTime> NextWakeInstant(const TReminderList& list, TDateTime now, const TZoneOffsetAt& offsetAt);

// How long before the reminder the computer is woken: a resume takes seconds, and a reminder that fell due before
// the clock's resume work ran would be read as one missed during sleep instead of being shown at its time.
inline constexpr std::int64_t kWakeLeadSteps = 60ll * 10000000;

// An instant of UTC as the 100-nanosecond steps since 1601-01-01 of a FILETIME, to the whole millisecond.
std::int64_t FileTimeSteps(TDateTime utc);

}  // namespace tavorin
