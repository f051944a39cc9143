// The one recurrence rule: the first occurrence of a reminder at or after a given time.
#pragma once

#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin {

// The start when it is not before T; for a reminder that does not repeat, the start even when it lies before T;
// otherwise the first occurrence of the repetition at or after T (an occurrence exactly at T counts).
// Never throws: without a further occurrence in the valid dates the result is kNoOccurrence.
TDateTime NextOccurrence(const TReminder& reminder, TDateTime T);

// The number of months between two occurrences of a rkWeekdayOfMonth reminder for a MonthStep value.
int MonthStepLength(std::uint8_t monthStep);

}  // namespace tavorin
