// Reminders missed while the program was not running, and local time against the instants of UTC.
#include "reminders/missed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "reminders/recurrence.h"

namespace tavorin {

namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMillisecond = kSecond / 1000;

// Offsets change at most a few times a year: the day before an instant holds at most one change.
constexpr double kLookBack = 1;

double Days(std::int32_t seconds) {
    return seconds * kSecond;
}

// With the offset `before` in force at lo and another one at hi: the first instant of the other offset (to a few
// microseconds, well within the millisecond of the clock's readings).
TDateTime ChangeBetween(TDateTime lo, TDateTime hi, std::int32_t before, const TZoneOffsetAt& offsetAt) {
    constexpr double kPrecision = 10 * kMillisecond / 1000;
    while (hi - lo > kPrecision) {
        const TDateTime mid = lo + (hi - lo) / 2;
        if (offsetAt(mid) == before)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// The earliest time that counts as missed after `after`.
TDateTime FirstMissable(TDateTime after, TDateTime upTo) {
    return std::max(after, upTo - kMissedSpanDays) + kCheckedSlack;
}

}  // namespace

std::vector<TMissedReminder> CollectMissed(const TReminderList& list, TDateTime after, TDateTime upTo) {
    std::vector<TMissedReminder> missed;
    if (!(after < upTo))
        return missed;
    const TDateTime from = FirstMissable(after, upTo);
    for (const TReminder& reminder : list.Items()) {
        TMissedReminder m{reminder, 0, 0};
        if (!Repeats(reminder)) {
            if (reminder.StartTime >= from && reminder.StartTime <= upTo)
                m = {reminder, 1, reminder.StartTime};
        } else {
            for (TDateTime at = NextOccurrence(reminder, from); at <= upTo;) {
                ++m.Count;
                m.Last = at;
                // Occurrences lie at least a day apart; a second on reaches the next one.
                const TDateTime next = NextOccurrence(reminder, at + kSecond);
                if (!(next > at))
                    break;
                at = next;
            }
        }
        if (m.Count > 0)
            missed.push_back(m);
    }
    std::stable_sort(missed.begin(), missed.end(),
                     [](const TMissedReminder& a, const TMissedReminder& b) { return a.Last < b.Last; });
    return missed;
}

std::vector<TMissedReminder> TakeMissed(TReminderList& list, TDateTime upTo) {
    const TDateTime after = list.CheckedUntil();
    if (after == kNothingChecked)
        return {};
    std::vector<TMissedReminder> missed = CollectMissed(list, after, upTo);
    const TDateTime from = FirstMissable(after, upTo);
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TReminder item = list.GetItem(i);
        if (!Repeats(item) && item.StartTime >= from && item.StartTime <= upTo)
            list.Delete(i);
    }
    list.SetCheckedUntil(std::max(after, upTo));
    return missed;
}

TDateTime LatestLocalBy(TDateTime utc, const TZoneOffsetAt& offsetAt) {
    const std::int32_t now = offsetAt(utc);
    const std::int32_t before = offsetAt(utc - kLookBack);
    const TDateTime local = utc + Days(now);
    if (before <= now)
        return local;
    // The offset fell within the last day: the local time of the clock's last reading before the change (a
    // millisecond before it) may still be ahead of now's.
    const TDateTime change = ChangeBetween(utc - kLookBack, utc, before, offsetAt);
    return std::max(local, change - kMillisecond + Days(before));
}

TDateTime FirstInstantReaching(TDateTime local, const TZoneOffsetAt& offsetAt) {
    // Read as UTC, a day before the local time lies before it in every zone, a day after it after it.
    const std::int32_t early = offsetAt(local - 1);
    const std::int32_t late = offsetAt(local + 1);
    TDateTime first = std::numeric_limits<double>::infinity();
    for (std::int32_t offset : {early, late}) {
        const TDateTime candidate = local - Days(offset);
        if (offsetAt(candidate) == offset)
            first = std::min(first, candidate);
    }
    if (first != std::numeric_limits<double>::infinity())
        return first;
    // A local time the start of daylight saving skips: the clock reaches it at the change.
    const TDateTime lo = std::min(local - Days(early), local - Days(late));
    const TDateTime hi = std::max(local - Days(early), local - Days(late));
    return ChangeBetween(lo, hi, offsetAt(lo), offsetAt);
}

TDateTime UtcOf(const TLocalReading& reading) {
    return reading.Local - Days(reading.OffsetSeconds);
}

std::vector<TMissedReminder> PlanAtStart(TReminderList& list,
                                         std::optional<TDateTime> markUtc,
                                         const TLocalReading& now,
                                         bool showMissed,
                                         const TZoneOffsetAt& offsetAt) {
    const TDateTime nowUtc = UtcOf(now);
    list.SetCheckedUntil(markUtc && *markUtc <= nowUtc ? LatestLocalBy(*markUtc, offsetAt) : kNothingChecked);
    std::vector<TMissedReminder> missed;
    if (showMissed)
        missed = TakeMissed(list, LatestLocalBy(nowUtc, offsetAt));
    list.DropPastAndPlan(now.Local);
    return missed;
}

std::vector<TMissedReminder> PlanAfterResume(TReminderList& list,
                                             const TLocalReading& now,
                                             bool showMissed,
                                             const TZoneOffsetAt& offsetAt) {
    std::vector<TMissedReminder> missed;
    if (showMissed)
        missed = TakeMissed(list, LatestLocalBy(UtcOf(now), offsetAt));
    list.PlanAll(now.Local);
    return missed;
}

std::optional<TDateTime> CheckedMark(const TReminderList& list, const TZoneOffsetAt& offsetAt) {
    if (!std::isfinite(list.CheckedUntil()))
        return std::nullopt;
    return FirstInstantReaching(list.CheckedUntil(), offsetAt);
}

}  // namespace tavorin
