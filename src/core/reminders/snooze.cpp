// The snooze's due time and its reminders.
#include "reminders/snooze.h"

namespace tavorin {

namespace {

// Works out when a snoozed reminder is due and adds one entry per note, planning the list once at
// the end.
constexpr double kSecond = 1.0 / 86400;

}  // namespace

TDateTime SnoozeDueTime(const TLocalReading& now, double seconds, const TZoneOffsetAt& offsetAt) {
    const TDateTime dueUtc = now.Local - now.OffsetSeconds * kSecond + seconds * kSecond;
    const std::int32_t offset = offsetAt ? offsetAt(dueUtc) : now.OffsetSeconds;
    const TDateTime due = dueUtc + offset * kSecond;
    // Example: 02:55 at offset 7200 plus 600 seconds reads 02:05 once the offset is 3600, so 03:05
    // is returned instead.
    if (due > now.Local)
        return due;
    return now.Local + seconds * kSecond;
}

void AddSnoozedReminders(TReminderList& list, std::span<const std::u16string> notes, TDateTime due, TDateTime now) {
    for (const std::u16string& note : notes) {
        TReminder r;
        r.StartTime = due;
        r.Note = note;
        r.RepeatKind = rkNoRepeat;
        list.Add(r);
    }
    list.PlanAll(now);
}

}  // namespace tavorin
