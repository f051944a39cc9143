// Snoozing the reminders of the reminder window: the choices and the due time of the new one-time reminders.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/datetime.h"
#include "reminders/reminderlist.h"

namespace tavorin {

// The local time `seconds` of real time after `now`. The end is taken in UTC and turned back into local time with
// the offset in force then (empty offsetAt: the offset of `now`), so a daylight-saving change in between counts as
// the time that really passes: ten minutes from 01:55 on the spring day are due at 03:05. In the hour that repeats
// at the end of daylight saving a local time stands for its first pass; an end that would read as not later than
// `now` (snoozed in the first pass, due in the second) is due at the local time `seconds` later instead, so the
// reminder never falls due at once.
TDateTime SnoozeDueTime(const TLocalReading& now, double seconds, const TZoneOffsetAt& offsetAt);

// Adds one one-time reminder with each note, all due at `due`, and plans the list from `now`.
void AddSnoozedReminders(TReminderList& list, std::span<const std::u16string> notes, TDateTime due, TDateTime now);

}  // namespace tavorin
