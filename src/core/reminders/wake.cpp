// The next reminder's instant for the wake timer.
#include "reminders/wake.h"

#include <cmath>

#include "reminders/missed.h"

namespace tavorin {

namespace {

// Days from 1601-01-01, where a FILETIME counts from, to 1899-12-30, where a date-time does.
constexpr double kFileTimeEpochDays = 109205;
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

std::optional<TDateTime> NextWakeInstant(const TReminderList& list, TDateTime now, const TZoneOffsetAt& offsetAt) {
    std::optional<TDateTime> next;
    // Not only the first entry: one kept due at a resume sorts before the ones ahead.
    for (const TReminder& r : list.Items())
        if (r.NextTime > now && (!next || r.NextTime < *next))
            next = r.NextTime;
    if (!next)
        return std::nullopt;
    return FirstInstantReaching(*next, offsetAt);
}

std::int64_t FileTimeSteps(TDateTime utc) {
    return static_cast<std::int64_t>(std::nearbyint((utc + kFileTimeEpochDays) * kMillisecondsPerDay)) * 10000;
}

}  // namespace tavorin
