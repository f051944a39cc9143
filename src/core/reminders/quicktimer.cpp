// The quick timer's minutes and its reminder.
#include "reminders/quicktimer.h"

#include <algorithm>
#include <span>

#include "reminders/snooze.h"

namespace tavorin {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

const std::u16string kRange = u"a whole number from 1 to 1440";

// A whole number, blanks around it and a sign allowed; saturated far beyond the range. Nothing for other text.
std::optional<long long> ReadWholeNumber(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char16_t c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        // Saturates: only "more than the limit" matters beyond it.
        if (value <= kTimerMinutesMax)
            value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

}  // namespace

TTimerMinutes ReadTimerMinutes(std::u16string_view text) {
    static_assert(kTimerMinutesMin == 1 && kTimerMinutesMax == 1440, "the messages name the range");
    const auto blank = [](char16_t c) { return IsBlank(c); };
    if (std::all_of(text.begin(), text.end(), blank))
        return {std::nullopt, u"Enter how many minutes from now the timer ends: " + kRange + u"."};
    const std::optional<long long> value = ReadWholeNumber(text);
    if (!value)
        return {std::nullopt, u"The minutes must be " + kRange + u", such as 25."};
    if (*value == 0)
        return {std::nullopt, u"The timer needs at least 1 minute."};
    if (*value < 0)
        return {std::nullopt, u"The minutes cannot be negative: enter " + kRange + u"."};
    if (*value > kTimerMinutesMax)
        return {std::nullopt,
                u"The timer runs at most 1440 minutes (one day). For a later time add a reminder on the Alarm-Clock "
                u"page of the settings."};
    return {static_cast<int>(*value), {}};
}

int StepTimerMinutes(std::u16string_view text, int delta) {
    const long long from = ReadWholeNumber(text).value_or(kTimerFirstMinutes);
    return static_cast<int>(std::clamp<long long>(from + delta, kTimerMinutesMin, kTimerMinutesMax));
}

TDateTime AddTimerReminder(TReminderList& list,
                           const TLocalReading& now,
                           int minutes,
                           double minuteSeconds,
                           const std::u16string& note,
                           const TZoneOffsetAt& offsetAt) {
    const TDateTime due = SnoozeDueTime(now, minutes * minuteSeconds, offsetAt);
    AddSnoozedReminders(list, std::span<const std::u16string>(&note, 1), due, now.Local);
    return due;
}

}  // namespace tavorin
