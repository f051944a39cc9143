// The quick timer of the clock's menu: a one-time reminder a number of minutes from now, added the way a snooze
// adds its reminders, and the check of the minutes typed into its box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "reminders/reminderlist.h"

namespace tavorin {

// The fixed choices of the menu, in minutes.
inline constexpr int kQuickTimerMinutes[] = {5, 10, 15, 30, 60};
// What the box accepts: a timer for later than a day is a reminder for the Alarm-Clock page.
inline constexpr int kTimerMinutesMin = 1;
inline constexpr int kTimerMinutesMax = 1440;
inline constexpr char16_t kTimerDefaultNote[] = u"Time is up";

// The minutes read from the box's text, or the reason why there are none, said for the user.
struct TTimerMinutes {
    std::optional<int> Minutes;
    std::u16string Problem;
};

// A whole number from kTimerMinutesMin to kTimerMinutesMax, blanks around it allowed (and a plus sign). Empty text,
// letters, fractions, zero, negative and too large numbers each get their own message; any length of digits is
// read without overflow.
TTimerMinutes ReadTimerMinutes(std::u16string_view text);

// The box's spin step: a whole number (of any size or sign) moved by delta and kept within the accepted range;
// anything else steps from kTimerFirstMinutes, the box's first value.
inline constexpr int kTimerFirstMinutes = 10;
int StepTimerMinutes(std::u16string_view text, int delta);

// Adds the timer's one-time reminder with the note, due `minutes` minutes of real time (each `minuteSeconds`
// long) after now, as SnoozeDueTime counts them, and plans the list from now. Returns the due time.
TDateTime AddTimerReminder(TReminderList& list,
                           const TLocalReading& now,
                           int minutes,
                           double minuteSeconds,
                           const std::u16string& note,
                           const TZoneOffsetAt& offsetAt);

}  // namespace tavorin
